# The map of Germany: the one geometry source of the game's road network, its city table and
# every map image. Built by tools/mapbuild (see data/map/CMakeLists.txt).
#
# Statements (one per line; a line that starts with a blank continues the statement above):
#   projection lat0=.. lon0=.. lat1=.. lat2=.. scale=.. x0=.. y0=..
#       Lambert conformal conic on a sphere (R = 6371 km) with standard parallels lat1 and lat2,
#       origin (lat0, lon0) at map pixel (x0, y0), scale in pixels per km; y grows southwards.
#   city KEY "Name" COUNTRY PRIORITY LAT,LON
#       A city of the game, in Cities table order (ids 1..N). COUNTRY is the international
#       vehicle code; PRIORITY the map label's display priority (1 = shown at every zoom).
#   node KEY LAT,LON        a road junction that is no city (motorway interchange)
#   road NAME KEY [LAT,LON ...] KEY [LAT,LON ...] KEY ...
#       A road with its real number (A7 is written to the map as "A 7"), one section between
#       each two consecutive nodes, bend points in between.
#   area KIND TAG LAT,LON ...   a filled polygon: land (TAG = country), sea or lake
#   line KIND TAG LAT,LON ...   a polyline: border or river
# Coordinates are WGS84 latitude,longitude in decimal degrees.

projection lat0=51.0 lon0=10.7 lat1=48.6667 lat2=53.6667 scale=8.0 x0=4513 y0=4395

# --- Cities -------------------------------------------------------------------------------
# Germany
city berlin         "Berlin"                 D  1 52.5200,13.4050
city hamburg        "Hamburg"                D  1 53.5511,9.9937
city muenchen       "München"                D  1 48.1372,11.5755
city koeln          "Köln"                   D  1 50.9375,6.9603
city frankfurt      "Frankfurt am Main"      D  1 50.1109,8.6821
city stuttgart      "Stuttgart"              D  1 48.7758,9.1829
city duesseldorf    "Düsseldorf"             D  2 51.2277,6.7735
city dortmund       "Dortmund"               D  2 51.5136,7.4653
city essen          "Essen"                  D  2 51.4556,7.0116
city leipzig        "Leipzig"                D  2 51.3397,12.3731
city bremen         "Bremen"                 D  2 53.0793,8.8017
city dresden        "Dresden"                D  2 51.0504,13.7373
city hannover       "Hannover"               D  2 52.3759,9.7320
city nuernberg      "Nürnberg"               D  2 49.4521,11.0767
city wiesbaden      "Wiesbaden"              D  2 50.0782,8.2398
city mainz          "Mainz"                  D  2 49.9929,8.2473
city kiel           "Kiel"                   D  2 54.3233,10.1228
city magdeburg      "Magdeburg"              D  2 52.1205,11.6276
city erfurt         "Erfurt"                 D  2 50.9848,11.0299
city potsdam        "Potsdam"                D  2 52.3906,13.0645
city schwerin       "Schwerin"               D  2 53.6355,11.4012
city saarbruecken   "Saarbrücken"            D  2 49.2402,6.9969
city duisburg       "Duisburg"               D  3 51.4344,6.7623
city bochum         "Bochum"                 D  3 51.4818,7.2162
city wuppertal      "Wuppertal"              D  3 51.2562,7.1508
city bielefeld      "Bielefeld"              D  3 52.0302,8.5325
city bonn           "Bonn"                   D  3 50.7374,7.0982
city muenster       "Münster"                D  3 51.9607,7.6261
city mannheim       "Mannheim"               D  3 49.4875,8.4660
city karlsruhe      "Karlsruhe"              D  3 49.0069,8.4037
city augsburg       "Augsburg"               D  3 48.3705,10.8978
city aachen         "Aachen"                 D  3 50.7753,6.0839
city braunschweig   "Braunschweig"           D  3 52.2689,10.5268
city chemnitz       "Chemnitz"               D  3 50.8278,12.9214
city halle          "Halle (Saale)"          D  3 51.4825,11.9697
city freiburg       "Freiburg im Breisgau"   D  3 47.9990,7.8421
city luebeck        "Lübeck"                 D  3 53.8655,10.6866
city rostock        "Rostock"                D  3 54.0924,12.0991
city kassel         "Kassel"                 D  3 51.3127,9.4797
city osnabrueck     "Osnabrück"              D  3 52.2799,8.0472
city regensburg     "Regensburg"             D  3 49.0134,12.1016
city wuerzburg      "Würzburg"               D  3 49.7913,9.9534
city oldenburg      "Oldenburg"              D  4 53.1435,8.2146
city ingolstadt     "Ingolstadt"             D  4 48.7665,11.4258
city ulm            "Ulm"                    D  4 48.4011,9.9876
city heilbronn      "Heilbronn"              D  4 49.1427,9.2109
city goettingen     "Göttingen"              D  4 51.5413,9.9158
city wolfsburg      "Wolfsburg"              D  4 52.4227,10.7865
city bremerhaven    "Bremerhaven"            D  4 53.5396,8.5809
city koblenz        "Koblenz"                D  4 50.3569,7.5890
city trier          "Trier"                  D  4 49.7499,6.6371
city jena           "Jena"                   D  4 50.9271,11.5892
city cottbus        "Cottbus"                D  4 51.7563,14.3329
city frankfurtoder  "Frankfurt (Oder)"       D  4 52.3471,14.5506
city stralsund      "Stralsund"              D  4 54.3091,13.0818
city flensburg      "Flensburg"              D  4 54.7937,9.4469
city paderborn      "Paderborn"              D  4 51.7189,8.7575
city fulda          "Fulda"                  D  4 50.5558,9.6808
city passau         "Passau"                 D  4 48.5667,13.4319
city kaiserslautern "Kaiserslautern"         D  4 49.4447,7.7690
city heidelberg     "Heidelberg"             D  4 49.3988,8.6724
city darmstadt      "Darmstadt"              D  4 49.8728,8.6512
city hagen          "Hagen"                  D  4 51.3671,7.4633
city krefeld        "Krefeld"                D  4 51.3388,6.5853
city moenchengladbach "Mönchengladbach"      D  4 51.1805,6.4428
city erlangen       "Erlangen"               D  4 49.5897,11.0040
city hof            "Hof"                    D  4 50.3130,11.9128
city gera           "Gera"                   D  5 50.8805,12.0798
city zwickau        "Zwickau"                D  5 50.7189,12.4964
city neubrandenburg "Neubrandenburg"         D  5 53.5568,13.2610
city emden          "Emden"                  D  5 53.3670,7.2060
city wilhelmshaven  "Wilhelmshaven"          D  5 53.5300,8.1060
city lueneburg      "Lüneburg"               D  5 53.2464,10.4115
city hildesheim     "Hildesheim"             D  5 52.1508,9.9511
city siegen         "Siegen"                 D  5 50.8748,8.0243
city giessen        "Gießen"                 D  5 50.5841,8.6784
city bamberg        "Bamberg"                D  5 49.8988,10.9028
city bayreuth       "Bayreuth"               D  5 49.9456,11.5713
city landshut       "Landshut"               D  5 48.5442,12.1460
city rosenheim      "Rosenheim"              D  5 47.8571,12.1181
city kempten        "Kempten"                D  5 47.7267,10.3139
city konstanz       "Konstanz"               D  5 47.6603,9.1758
city offenburg      "Offenburg"              D  5 48.4708,7.9408
city pforzheim      "Pforzheim"              D  5 48.8922,8.6946
city dessau         "Dessau"                 D  5 51.8386,12.2460
city goerlitz       "Görlitz"                D  5 51.1528,14.9873
city bautzen        "Bautzen"                D  5 51.1814,14.4239
city plauen         "Plauen"                 D  5 50.4950,12.1380
city eisenach       "Eisenach"               D  5 50.9807,10.3152
city neumuenster    "Neumünster"             D  5 54.0714,9.9900
city cuxhaven       "Cuxhaven"               D  5 53.8616,8.6944
city lingen         "Lingen"                 D  5 52.5230,7.3172
city aschaffenburg  "Aschaffenburg"          D  5 49.9807,9.1356
city schweinfurt    "Schweinfurt"            D  5 50.0492,10.2194
city hamm           "Hamm"                   D  5 51.6739,7.8150
city wismar         "Wismar"                 D  5 53.8910,11.4650
city weiden         "Weiden in der Oberpfalz" D 5 49.6768,12.1561
city deggendorf     "Deggendorf"             D  5 48.8403,12.9608
city memmingen      "Memmingen"              D  5 47.9837,10.1817
city lindau         "Lindau"                 D  5 47.5460,9.6840
city garmisch       "Garmisch-Partenkirchen" D  5 47.4921,11.0958
# The Netherlands
city amsterdam      "Amsterdam"              NL 1 52.3702,4.8952
city rotterdam      "Rotterdam"              NL 2 51.9244,4.4777
city utrecht        "Utrecht"                NL 3 52.0907,5.1214
city eindhoven      "Eindhoven"              NL 3 51.4416,5.4697
city arnhem         "Arnhem"                 NL 4 51.9851,5.8987
city enschede       "Enschede"               NL 4 52.2215,6.8937
city groningen      "Groningen"              NL 4 53.2194,6.5665
city maastricht     "Maastricht"             NL 4 50.8514,5.6910
city venlo          "Venlo"                  NL 5 51.3704,6.1724
# Belgium
city bruessel       "Brüssel"                B  1 50.8503,4.3517
city antwerpen      "Antwerpen"              B  2 51.2194,4.4025
city luettich       "Lüttich"                B  3 50.6326,5.5797
# Luxembourg
city luxemburg      "Luxemburg"              L  2 49.6116,6.1319
city esch           "Esch an der Alzette"    L  5 49.4958,5.9806
# France
city strassburg     "Straßburg"              F  2 48.5734,7.7521
city metz           "Metz"                   F  3 49.1193,6.1757
city nancy          "Nancy"                  F  4 48.6921,6.1844
city muelhausen     "Mülhausen"              F  4 47.7508,7.3359
# Denmark
city kopenhagen     "Kopenhagen"             DK 1 55.6761,12.5683
city odense         "Odense"                 DK 3 55.4038,10.4024
city kolding        "Kolding"                DK 4 55.4904,9.4722
# Poland
city szczecin       "Szczecin"               PL 3 53.4285,14.5528
city poznan         "Poznań"                 PL 3 52.4064,16.9252
city wroclaw        "Wrocław"                PL 3 51.1079,17.0385
# Czech Republic
city prag           "Prag"                   CZ 1 50.0755,14.4378
city pilsen         "Pilsen"                 CZ 3 49.7384,13.3736
city usti           "Ústí nad Labem"         CZ 5 50.6607,14.0323
# Austria
city wien           "Wien"                   A  1 48.2082,16.3738
city salzburg       "Salzburg"               A  2 47.8095,13.0550
city linz           "Linz"                   A  3 48.3069,14.2858
city innsbruck      "Innsbruck"              A  3 47.2692,11.4041
city bregenz        "Bregenz"                A  5 47.5031,9.7471
# Switzerland
city zuerich        "Zürich"                 CH 2 47.3769,8.5417
city bern           "Bern"                   CH 2 46.9480,7.4474
city basel          "Basel"                  CH 3 47.5596,7.5886
city stgallen       "St. Gallen"             CH 4 47.4245,9.3767
# Italy
city bozen          "Bozen"                  I  3 46.4983,11.3548
city trient         "Trient"                 I  4 46.0748,11.1217

# --- Junctions (motorway interchanges and road forks) ---------------------------------------
node j_oranienburg  52.7000,13.2200   # Kreuz Oranienburg (A 10, A 111)
node j_havelland    52.7150,13.0300   # Dreieck Havelland (A 10, A 24)
node j_pankow       52.6550,13.4500   # Dreieck Pankow (A 10, A 114)
node j_barnim       52.6750,13.5850   # Dreieck Barnim (A 10, A 11)
node j_spreeau      52.3550,13.8050   # Dreieck Spreeau (A 10, A 12)
node j_schoenefeld  52.3350,13.5450   # Kreuz Schönefeld (A 10, A 13, A 113)
node j_nuthetal     52.3180,13.1150   # Dreieck Nuthetal (A 10, A 115)
node j_potsdam      52.2850,12.8850   # Dreieck Potsdam (A 10, A 9)
node j_werder       52.3700,12.8600   # Dreieck Werder (A 10, A 2)
node j_wittstock    53.1700,12.4900   # Dreieck Wittstock/Dosse (A 24, A 19)
node j_schwerin     53.4200,11.3800   # Dreieck Schwerin (A 24, A 14)
node j_uckermark    53.2150,14.0200   # Dreieck Uckermark (A 11, A 20)
node j_grimmen      54.0800,13.0300   # Stralsund exit (A 20, B 96)
node j_bargteheide  53.7300,10.2800   # Kreuz Bargteheide (A 1, A 21)
node j_bordesholm   54.1700,10.0000   # Dreieck Bordesholm (A 7, A 215)
node j_walsrode     52.8700,9.6500    # Dreieck Walsrode (A 7, A 27)
node j_ahlhorn      52.9100,8.2300    # Dreieck Ahlhorner Heide (A 1, A 29)
node j_leer         53.2200,7.4700    # Dreieck Leer (A 28, A 31)
node j_schuettorf   52.3200,7.2400    # Kreuz Schüttorf (A 30, A 31)
node j_badoeynhausen 52.2100,8.8000   # Kreuz Bad Oeynhausen (A 2, A 30)
node j_kamen        51.5950,7.6450    # Kamener Kreuz (A 1, A 2, A 44)
node j_recklinghausen 51.5850,7.2300  # Kreuz Recklinghausen (A 2, A 43)
node j_bottrop      51.5600,6.9500    # Dreieck Bottrop (A 2, A 31)
node j_oberhausen   51.5350,6.8600    # Kreuz Oberhausen (A 2, A 3)
node j_moers        51.4550,6.6050    # Kreuz Moers (A 40, A 57)
node j_leverkusen   51.0350,7.0250    # Kreuz Leverkusen (A 1, A 3)
node j_kerpen       50.8750,6.7050    # Kreuz Kerpen (A 4, A 61)
node j_meckenheim   50.6300,7.0100    # Kreuz Meckenheim (A 61, A 565)
node j_vulkaneifel  50.2000,6.8800    # Dreieck Vulkaneifel (A 1, A 48)
node j_nonnweiler   49.6000,6.9700    # Dreieck Nonnweiler (A 1, A 62)
node j_dernbach     50.4500,7.7800    # Dernbacher Dreieck (A 3, A 48)
node j_olpe         50.9800,7.8600    # Kreuz Olpe-Süd (A 4, A 45)
node j_wuennenberg  51.5300,8.7000    # Kreuz Wünnenberg-Haaren (A 33, A 44)
node j_salzgitter   52.0900,10.1800   # Dreieck Salzgitter (A 7, A 39)
node j_hattenbach   50.9100,9.5650    # Hattenbacher Dreieck (A 5, A 7)
node j_kirchheim    50.8300,9.5700    # Kirchheimer Dreieck (A 4, A 7)
node j_gambach      50.4600,8.7200    # Gambacher Kreuz (A 5, A 45)
node j_hanau        50.1500,8.9600    # Hanau (A 45, A 66)
node j_seligenstadt 50.0400,8.9700    # Seligenstädter Dreieck (A 3, A 45)
node j_wiesbaden    50.0470,8.3960    # Wiesbadener Kreuz (A 3, A 66)
node j_alzey        49.7500,8.1300    # Kreuz Alzey (A 61, A 63)
node j_frankenthal  49.5300,8.3300    # Kreuz Frankenthal (A 6, A 61)
node j_walldorf     49.3000,8.6400    # Walldorfer Kreuz (A 5, A 6, A 61)
node j_werneck      49.9800,10.0800   # Kreuz Schweinfurt/Werneck (A 7, A 70)
node j_biebelried   49.7650,10.0750   # Kreuz Biebelried (A 3, A 7)
node j_feuchtwangen 49.1800,10.2200   # Kreuz Feuchtwangen/Crailsheim (A 6, A 7)
node j_oberpfalz    49.5000,12.1200   # Kreuz Oberpfälzer Wald (A 6, A 93)
node j_schkeuditz   51.4000,12.2100   # Schkeuditzer Kreuz (A 9, A 14)
node j_rippachtal   51.2900,12.0800   # Kreuz Rippachtal (A 9, A 38)
node j_hallesued    51.4000,11.9300   # Dreieck Halle-Süd (A 38, A 143)
node j_hermsdorf    50.8950,11.8500   # Hermsdorfer Kreuz (A 4, A 9)
node j_nossen       51.0650,13.3000   # Dreieck Nossen (A 4, A 14)
node j_spreewald    51.8800,13.9200   # Dreieck Spreewald (A 13, A 15)
node j_singen       47.7700,8.8300    # Singen (A 81, B 31, B 33)
node j_neuenburg    47.8150,7.5900    # Neuenburg (A 5, A 36)
node j_fn           47.6550,9.4800    # Friedrichshafen (B 30, B 31)
node j_kufstein     47.5800,12.1700   # Kufstein (A 93, A 12)
node j_brenner      47.0050,11.5070   # Brenner pass (A 13, A 22)
node j_voralpen     48.0850,13.9900   # Voralpenkreuz (A 1, A 8 in Austria)
node j_haerkingen   47.3050,7.8200    # Verzweigung Härkingen (A 1, A 2 in Switzerland)
node j_winterthur   47.5150,8.7150    # Winterthur (A 1, A 4 in Switzerland)
node j_stavold      49.1300,6.7600    # Saint-Avold (A 4, A 320 in France)
node j_waidhaus     49.6400,12.5000   # Waidhaus border crossing (A 6, D 5)

# --- Motorways ----------------------------------------------------------------------------
# Berlin: the city roads out to the ring, and the ring (A 10)
road A111 berlin 52.6000,13.2700 j_oranienburg
road A114 berlin j_pankow
road A113 berlin 52.4500,13.4800 j_schoenefeld
road A115 berlin 52.4500,13.2200 j_nuthetal
road A10 j_havelland j_oranienburg j_pankow j_barnim 52.5200,13.7400 j_spreeau j_schoenefeld
    j_nuthetal j_potsdam j_werder 52.5500,12.8700 j_havelland
road A1 luebeck j_bargteheide hamburg 53.4500,9.9400 53.2300,9.3000 bremen 52.9000,8.4300
    j_ahlhorn 52.6700,8.2300 osnabrueck 52.1800,7.8700 muenster j_kamen hagen wuppertal
    j_leverkusen 51.0000,6.9300 koeln 50.6600,6.7900 50.4400,6.6500 j_vulkaneifel
    49.9800,6.9000 49.8200,6.7500 trier 49.6800,6.8800 j_nonnweiler saarbruecken
road A2 j_werder 52.4000,12.5500 52.3300,12.0500 magdeburg 52.2300,11.0100 braunschweig
    52.3200,10.2300 hannover 52.3400,9.3800 52.2400,8.9200 j_badoeynhausen 52.1100,8.6500
    bielefeld 51.9100,8.3800 51.8300,8.1500 hamm j_kamen 51.5700,7.5300 dortmund
    j_recklinghausen 51.5800,7.0500 j_bottrop j_oberhausen
road A3 arnhem 51.8400,6.2500 51.6600,6.6200 j_oberhausen duisburg duesseldorf j_leverkusen
    50.9700,7.0700 koeln 50.8000,7.2300 50.5500,7.6500 j_dernbach 50.3800,8.0700 50.2200,8.2700
    j_wiesbaden 50.0500,8.5800 frankfurt j_seligenstadt aschaffenburg 49.8600,9.4000 wuerzburg
    j_biebelried 49.7200,10.6000 erlangen nuernberg 49.2800,11.4600 regensburg 48.8800,12.5700
    deggendorf passau
road A4 aachen 50.8000,6.4800 j_kerpen koeln 50.9800,7.1400 51.0300,7.5600 j_olpe
road A4 j_kirchheim 50.8700,9.7200 50.9600,9.9500 eisenach 50.9300,10.7000 erfurt jena j_hermsdorf
    gera 50.8500,12.4700 chemnitz j_nossen dresden 51.1300,14.1000 bautzen goerlitz
road A5 basel j_neuenburg freiburg 48.2500,7.7500 offenburg 48.7500,8.1400 48.8600,8.2200 karlsruhe
    49.1200,8.5500 j_walldorf heidelberg 49.5500,8.6500 49.6800,8.6100 darmstadt 50.0000,8.6000
    frankfurt 50.2000,8.6200 50.3300,8.7300 j_gambach 50.6200,8.8000 50.7500,9.2600 j_hattenbach
road A6 saarbruecken 49.3300,7.3300 kaiserslautern j_frankenthal mannheim j_walldorf 49.2500,8.8800
    heilbronn 49.2000,9.5000 49.1700,9.8000 j_feuchtwangen 49.2900,10.5500 nuernberg 49.4400,11.8500
    j_oberpfalz j_waidhaus
road D5 j_waidhaus pilsen prag
road A7 flensburg 54.5000,9.5200 54.2900,9.6600 j_bordesholm neumuenster 53.8400,9.9600 53.7200,9.9200
    hamburg 53.4000,10.0500 53.0000,9.8500 j_walsrode 52.6000,9.7500 hannover hildesheim j_salzgitter
    51.9000,10.1500 51.7000,9.9800 goettingen 51.4200,9.7000 kassel 51.1300,9.5600 j_hattenbach
    j_kirchheim fulda 50.3000,9.8200 50.1200,9.9200 j_werneck j_biebelried 49.5500,10.2000
    49.3800,10.2000 j_feuchtwangen 48.9500,10.1500 48.6800,10.1500 ulm memmingen kempten
road A8 luxemburg 49.4700,6.3700 49.3500,6.7500 saarbruecken
road A8 karlsruhe 48.9600,8.5500 pforzheim 48.8000,9.0000 stuttgart 48.6400,9.4500 48.5100,9.7600 ulm
    48.4500,10.2800 augsburg 48.3000,11.3000 muenchen 47.8800,11.7000 rosenheim 47.8200,12.4000
    47.8300,12.6200 salzburg
road A9 j_potsdam 52.2000,12.9000 52.0700,12.7000 51.9000,12.4500 dessau 51.6200,12.3000 j_schkeuditz
    j_rippachtal 51.1200,11.9000 j_hermsdorf 50.5700,11.8000 hof 50.1900,11.7900 bayreuth 49.7600,11.5500
    49.5500,11.3500 nuernberg 49.2500,11.2300 49.0500,11.3500 ingolstadt 48.5300,11.5100 muenchen
road A11 j_barnim 52.8500,13.8000 j_uckermark 53.3300,14.3800 szczecin
road A12 j_spreeau 52.3600,14.0700 frankfurtoder
road A2 frankfurtoder 52.2500,15.5300 52.3200,16.1300 poznan
road A13 j_schoenefeld j_spreewald 51.4600,13.8800 dresden
road A15 j_spreewald cottbus
road A14 magdeburg 51.8000,11.7500 halle j_schkeuditz leipzig 51.2400,12.7200 j_nossen
road A14 wismar schwerin j_schwerin
road A143 halle j_hallesued
road A17 dresden 50.9300,13.9000 50.7600,13.9500 usti
road D8 usti 50.5100,14.0500 prag
road A19 rostock 53.8000,12.2000 53.4500,12.4500 j_wittstock
road A20 luebeck 53.8600,11.1800 wismar rostock j_grimmen 53.9200,13.3400 53.6900,13.2700
    neubrandenburg 53.5000,13.9800 j_uckermark
road A21 kiel 53.9400,10.3100 j_bargteheide
road A215 kiel j_bordesholm
road A24 j_havelland 52.9000,12.7500 j_wittstock 53.2500,12.0000 j_schwerin 53.5000,11.0500
    53.5200,10.5500 hamburg
road A27 cuxhaven bremerhaven 53.3000,8.7000 bremen 52.9300,9.2300 j_walsrode
road A28 j_leer oldenburg 53.0500,8.6300 bremen
road A29 wilhelmshaven oldenburg j_ahlhorn
road A30 enschede 52.3000,7.1600 j_schuettorf 52.2800,7.4400 osnabrueck j_badoeynhausen
road A31 emden j_leer 53.0800,7.3300 52.6900,7.2900 lingen j_schuettorf 52.1000,7.1000
    51.8500,6.9000 51.6600,6.9500 j_bottrop
road A33 osnabrueck bielefeld paderborn j_wuennenberg
road A38 goettingen 51.3800,10.1300 51.3800,10.3200 51.4900,10.7900 51.4700,11.3000 j_hallesued
    j_rippachtal 51.3000,12.2200 leipzig
road A39 j_salzgitter 52.1500,10.3500 braunschweig wolfsburg
road A39 lueneburg hamburg
road A40 venlo 51.4500,6.3500 j_moers duisburg essen bochum dortmund
road A43 muenster 51.8300,7.2800 51.7300,7.2200 j_recklinghausen bochum 51.4300,7.3300 wuppertal
road A44 j_kamen 51.5700,8.1100 51.6000,8.3500 j_wuennenberg 51.4600,8.8500 51.4900,9.1400 kassel
road A44 aachen 50.6900,5.9700 luettich
road A45 dortmund hagen 51.2200,7.6300 j_olpe siegen 50.7500,8.2000 50.5600,8.5000 giessen j_gambach
    j_hanau j_seligenstadt
road A46 duesseldorf 51.1900,7.0100 wuppertal
road A48 koblenz j_dernbach
road A48 koblenz 50.3300,7.2200 j_vulkaneifel
road A52 duesseldorf moenchengladbach
road A555 koeln bonn
road A565 bonn j_meckenheim
road A57 koeln 51.1000,6.8400 krefeld j_moers 51.6800,6.1600 51.8400,5.8600 arnhem
road A60 mainz 49.9900,8.4200 50.0300,8.5200 frankfurt
road A61 venlo moenchengladbach 51.1000,6.5000 j_kerpen 50.8000,6.8500 j_meckenheim 50.3800,7.3000
    koblenz 50.1500,7.5500 49.9600,7.9000 j_alzey j_frankenthal 49.4500,8.3500 49.3300,8.4700 j_walldorf
road A62 j_nonnweiler 49.5300,7.4000 49.4200,7.5700 kaiserslautern
road A63 mainz j_alzey 49.5700,7.8600 kaiserslautern
road A64 trier 49.7100,6.5000 luxemburg
road A643 wiesbaden mainz
road A66 wiesbaden 50.0900,8.4500 frankfurt j_hanau 50.2000,9.1800 50.3500,9.5300 fulda
road A70 j_werneck schweinfurt bamberg 50.1000,11.0800 50.0700,11.4000 bayreuth
road A71 schweinfurt 50.5700,10.4200 50.6100,10.6900 50.8400,10.9500 erfurt
road A72 hof plauen zwickau chemnitz 51.1200,12.5000 leipzig
road A73 nuernberg erlangen 49.7200,11.0600 bamberg
road A81 wuerzburg 49.6200,9.6600 49.4800,9.6400 49.3200,9.3600 heilbronn 48.9000,9.1900 stuttgart
    48.6000,8.8700 48.1700,8.6300 48.0600,8.5300 47.9200,8.6500 j_singen
road A92 muenchen 48.4000,11.7300 landshut 48.6400,12.4900 deggendorf
road A93 regensburg 49.3300,12.1000 j_oberpfalz weiden 50.0000,12.0800 hof
road A93 rosenheim j_kufstein
road A95 muenchen 47.9900,11.3400 47.6800,11.2000 garmisch
road A96 muenchen 48.0500,10.8700 48.0300,10.7200 48.0400,10.4900 memmingen 47.8300,10.0200
    47.6900,9.8300 lindau

# Neighbouring countries' motorways (their own numbers)
road E45 kolding 55.0400,9.4200 54.8300,9.3700 flensburg
road E20 kolding odense 55.3100,10.8000 55.3300,11.1400 55.4400,11.7900 kopenhagen
road A4 goerlitz 51.2600,15.5700 51.2100,16.1600 wroclaw
road S5 wroclaw 51.5500,16.8800 poznan
road A1 salzburg 47.8600,13.3500 48.0000,13.6500 j_voralpen linz 48.1200,14.8700 48.2000,15.6300 wien
road A8 passau 48.4200,13.4300 48.2100,13.4900 48.1600,14.0300 j_voralpen
road A12 j_kufstein innsbruck
road A13 innsbruck j_brenner
road A22 j_brenner bozen trient
road A14 lindau bregenz
road A1 bregenz 47.4500,9.6400 stgallen 47.4600,9.0500 j_winterthur zuerich j_haerkingen 47.0800,7.5800 bern
road A2 basel 47.4800,7.7300 47.3500,7.9100 j_haerkingen
road A4 j_singen 47.7000,8.6300 j_winterthur
road A35 strassburg 48.2600,7.4500 48.0800,7.3600 muelhausen basel
road A36 muelhausen 47.7900,7.5100 j_neuenburg
road A4 strassburg 48.7400,7.3600 48.9400,7.0900 j_stavold metz
road A320 saarbruecken j_stavold
road A31 luxemburg metz nancy
road A4 luxemburg esch
road A1 bruessel antwerpen
road A3 bruessel luettich
road A25 luettich maastricht
road A79 maastricht 50.8900,5.9800 aachen
road A2 maastricht eindhoven utrecht amsterdam
road A16 antwerpen rotterdam
road A4 rotterdam amsterdam
road A12 rotterdam utrecht arnhem
road A67 eindhoven venlo
road A1 amsterdam 52.2100,5.9700 enschede
road A28 groningen 52.5100,6.0900 52.1600,5.3900 utrecht
road A7 groningen j_leer

# --- Federal roads ------------------------------------------------------------------------
road B1 berlin potsdam j_werder
road B96 j_oranienburg 53.1000,13.1500 53.3600,13.0600 neubrandenburg
road B96 j_grimmen stralsund
road B104 schwerin 53.7900,12.1700 53.7600,12.5800 neubrandenburg
road B105 rostock 54.2400,12.4300 stralsund
road B189 magdeburg 52.6000,11.8600 53.0000,11.7500 53.0700,11.8600 j_wittstock
road B4 braunschweig 52.4800,10.5500 52.9700,10.5600 lueneburg
road B6 bremen 52.6400,9.2100 hannover
road B7 kassel 51.2000,9.7700 51.0500,10.0500 eisenach
road B3 kassel 51.0500,9.2800 50.8100,8.7700 giessen
road B9 bonn 50.5300,7.2700 koblenz 50.2300,7.5900 50.1500,7.7100 49.9700,7.8900 mainz
road B2 augsburg 48.7200,10.7800 49.0300,10.9700 nuernberg
road B2 garmisch 47.4400,11.2600 47.3300,11.1900 innsbruck
road B15 regensburg landshut 48.1500,12.2200 rosenheim
road B16 regensburg 48.9200,11.8700 ingolstadt
road B31 freiburg 47.9500,8.5000 j_singen 47.7700,9.1600 j_fn lindau
road B30 ulm 48.1000,9.7900 47.7800,9.6100 j_fn
road B33 konstanz 47.7400,8.9700 j_singen
road B28 offenburg 48.5700,7.8200 strassburg
road B76 kiel 54.4700,9.8400 54.5200,9.5600 flensburg
road B112 frankfurtoder 52.1500,14.6400 51.9500,14.7000 cottbus
