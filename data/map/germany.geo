# The map of Germany: the one geometry source of the game's road network, its city table and
# every map image. Built by tools/mapbuild (see data/map/CMakeLists.txt).
#
# Statements (one per line; a line that starts with a blank continues the statement above):
#   projection lat0=.. lon0=.. lat1=.. lat2=.. scale=.. x0=.. y0=..
#       Lambert conformal conic on a sphere (R = 6371 km) with standard parallels lat1 and lat2,
#       origin (lat0, lon0) at map pixel (x0, y0), scale in pixels per km; y grows southwards.
#   city KEY "Name" COUNTRY PRIORITY LAT,LON [POPULATION]
#       A city of the game, in Cities table order (ids 1..N). COUNTRY is the international
#       vehicle code; PRIORITY the map label's display priority (1 = shown at every zoom);
#       POPULATION the inhabitants in thousands (rounded census figures), which size the
#       built-up area drawn around the city.
#       Names are German: a foreign city goes by its German name where German has one in
#       common use (Stettin, Lüttich, Prag), else by its own (Odense, Metz).
#   node KEY LAT,LON        a road junction that is no city (motorway interchange)
#   road NAME KEY [LAT,LON ...] KEY [LAT,LON ...] KEY ...
#       A road with its real number (A7 is written to the map as "A 7"), one section between
#       each two consecutive nodes, bend points in between.
#   area hills TAG LAT,LON ...  mountain country, shaded on the images
# Coordinates are WGS84 latitude,longitude in decimal degrees.

projection lat0=51.0 lon0=10.7 lat1=48.6667 lat2=53.6667 scale=8.0 x0=4513 y0=4395

# --- Cities -------------------------------------------------------------------------------
# Germany
city berlin         "Berlin"                 D  1 52.5200,13.4050       3645
city hamburg        "Hamburg"                D  1 53.5511,9.9937        1841
city muenchen       "München"                D  1 48.1372,11.5755       1472
city koeln          "Köln"                   D  1 50.9375,6.9603        1086
city frankfurt      "Frankfurt am Main"      D  1 50.1109,8.6821         753
city stuttgart      "Stuttgart"              D  1 48.7758,9.1829         635
city duesseldorf    "Düsseldorf"             D  2 51.2277,6.7735         619
city dortmund       "Dortmund"               D  2 51.5136,7.4653         588
city essen          "Essen"                  D  2 51.4556,7.0116         583
city leipzig        "Leipzig"                D  2 51.3397,12.3731        587
city bremen         "Bremen"                 D  2 53.0793,8.8017         567
city dresden        "Dresden"                D  2 51.0504,13.7373        556
city hannover       "Hannover"               D  2 52.3759,9.7320         536
city nuernberg      "Nürnberg"               D  2 49.4521,11.0767        518
city wiesbaden      "Wiesbaden"              D  2 50.0782,8.2398         278
city mainz          "Mainz"                  D  2 49.9929,8.2473         217
city kiel           "Kiel"                   D  2 54.3233,10.1228        246
city magdeburg      "Magdeburg"              D  2 52.1205,11.6276        237
city erfurt         "Erfurt"                 D  2 50.9848,11.0299        214
city potsdam        "Potsdam"                D  2 52.3906,13.0645        178
city schwerin       "Schwerin"               D  2 53.6355,11.4012         95
city saarbruecken   "Saarbrücken"            D  2 49.2402,6.9969         180
city duisburg       "Duisburg"               D  3 51.4344,6.7623         498
city bochum         "Bochum"                 D  3 51.4818,7.2162         365
city wuppertal      "Wuppertal"              D  3 51.2562,7.1508         355
city bielefeld      "Bielefeld"              D  3 52.0302,8.5325         334
city bonn           "Bonn"                   D  3 50.7374,7.0982         327
city muenster       "Münster"                D  3 51.9607,7.6261         315
city mannheim       "Mannheim"               D  3 49.4875,8.4660         310
city karlsruhe      "Karlsruhe"              D  3 49.0069,8.4037         313
city augsburg       "Augsburg"               D  3 48.3705,10.8978        296
city aachen         "Aachen"                 D  3 50.7753,6.0839         249
city braunschweig   "Braunschweig"           D  3 52.2689,10.5268        249
city chemnitz       "Chemnitz"               D  3 50.8278,12.9214        247
city halle          "Halle (Saale)"          D  3 51.4825,11.9697        239
city freiburg       "Freiburg im Breisgau"   D  3 47.9990,7.8421         231
city luebeck        "Lübeck"                 D  3 53.8655,10.6866        216
city rostock        "Rostock"                D  3 54.0924,12.0991        209
city kassel         "Kassel"                 D  3 51.3127,9.4797         202
city osnabrueck     "Osnabrück"              D  3 52.2799,8.0472         165
city regensburg     "Regensburg"             D  3 49.0134,12.1016        153
city wuerzburg      "Würzburg"               D  3 49.7913,9.9534         127
city oldenburg      "Oldenburg"              D  4 53.1435,8.2146         169
city ingolstadt     "Ingolstadt"             D  4 48.7665,11.4258        137
city ulm            "Ulm"                    D  4 48.4011,9.9876         126
city heilbronn      "Heilbronn"              D  4 49.1427,9.2109         126
city goettingen     "Göttingen"              D  4 51.5413,9.9158         118
city wolfsburg      "Wolfsburg"              D  4 52.4227,10.7865        124
city bremerhaven    "Bremerhaven"            D  4 53.5396,8.5809         113
city koblenz        "Koblenz"                D  4 50.3569,7.5890         114
city trier          "Trier"                  D  4 49.7499,6.6371         111
city jena           "Jena"                   D  4 50.9271,11.5892        111
city cottbus        "Cottbus"                D  4 51.7563,14.3329         99
city frankfurtoder  "Frankfurt (Oder)"       D  4 52.3471,14.5506         57
city stralsund      "Stralsund"              D  4 54.3091,13.0818         59
city flensburg      "Flensburg"              D  4 54.7937,9.4469          90
city paderborn      "Paderborn"              D  4 51.7189,8.7575         151
city fulda          "Fulda"                  D  4 50.5558,9.6808          68
city passau         "Passau"                 D  4 48.5667,13.4319         52
city kaiserslautern "Kaiserslautern"         D  4 49.4447,7.7690         100
city heidelberg     "Heidelberg"             D  4 49.3988,8.6724         161
city darmstadt      "Darmstadt"              D  4 49.8728,8.6512         159
city hagen          "Hagen"                  D  4 51.3671,7.4633         188
city krefeld        "Krefeld"                D  4 51.3388,6.5853         227
city moenchengladbach "Mönchengladbach"      D  4 51.1805,6.4428         261
city erlangen       "Erlangen"               D  4 49.5897,11.0040        112
city hof            "Hof"                    D  4 50.3130,11.9128         45
city gera           "Gera"                   D  5 50.8805,12.0798         93
city zwickau        "Zwickau"                D  5 50.7189,12.4964         88
city neubrandenburg "Neubrandenburg"         D  5 53.5568,13.2610         63
city emden          "Emden"                  D  5 53.3670,7.2060          50
city wilhelmshaven  "Wilhelmshaven"          D  5 53.5300,8.1060          76
city lueneburg      "Lüneburg"               D  5 53.2464,10.4115         75
city hildesheim     "Hildesheim"             D  5 52.1508,9.9511         101
city siegen         "Siegen"                 D  5 50.8748,8.0243         102
city giessen        "Gießen"                 D  5 50.5841,8.6784          89
city bamberg        "Bamberg"                D  5 49.8988,10.9028         77
city bayreuth       "Bayreuth"               D  5 49.9456,11.5713         74
city landshut       "Landshut"               D  5 48.5442,12.1460         73
city rosenheim      "Rosenheim"              D  5 47.8571,12.1181         63
city kempten        "Kempten"                D  5 47.7267,10.3139         69
city konstanz       "Konstanz"               D  5 47.6603,9.1758          84
city offenburg      "Offenburg"              D  5 48.4708,7.9408          60
city pforzheim      "Pforzheim"              D  5 48.8922,8.6946         125
city dessau         "Dessau"                 D  5 51.8386,12.2460         80
city goerlitz       "Görlitz"                D  5 51.1528,14.9873         56
city bautzen        "Bautzen"                D  5 51.1814,14.4239         38
city plauen         "Plauen"                 D  5 50.4950,12.1380         64
city eisenach       "Eisenach"               D  5 50.9807,10.3152         42
city neumuenster    "Neumünster"             D  5 54.0714,9.9900          80
city cuxhaven       "Cuxhaven"               D  5 53.8616,8.6944          48
city lingen         "Lingen"                 D  5 52.5230,7.3172          55
city aschaffenburg  "Aschaffenburg"          D  5 49.9807,9.1356          71
city schweinfurt    "Schweinfurt"            D  5 50.0492,10.2194         54
city hamm           "Hamm"                   D  5 51.6739,7.8150         179
city wismar         "Wismar"                 D  5 53.8910,11.4650         42
city weiden         "Weiden in der Oberpfalz" D 5 49.6768,12.1561         42
city deggendorf     "Deggendorf"             D  5 48.8403,12.9608         34
city memmingen      "Memmingen"              D  5 47.9837,10.1817         44
city lindau         "Lindau"                 D  5 47.5460,9.6840          25
city garmisch       "Garmisch-Partenkirchen" D  5 47.4921,11.0958         27
# The Netherlands
city amsterdam      "Amsterdam"              NL 1 52.3702,4.8952         873
city rotterdam      "Rotterdam"              NL 2 51.9244,4.4777         651
city utrecht        "Utrecht"                NL 3 52.0907,5.1214         357
city eindhoven      "Eindhoven"              NL 3 51.4416,5.4697         234
city arnhem         "Arnheim"                NL 4 51.9851,5.8987         161
city enschede       "Enschede"               NL 4 52.2215,6.8937         159
city groningen      "Groningen"              NL 4 53.2194,6.5665         233
city maastricht     "Maastricht"             NL 4 50.8514,5.6910         121
city venlo          "Venlo"                  NL 5 51.3704,6.1724         101
# Belgium
city bruessel       "Brüssel"                B  1 50.8503,4.3517        1200
city antwerpen      "Antwerpen"              B  2 51.2194,4.4025         529
city luettich       "Lüttich"                B  3 50.6326,5.5797         197
# Luxembourg
city luxemburg      "Luxemburg"              L  2 49.6116,6.1319         125
city esch           "Esch an der Alzette"    L  5 49.4958,5.9806          36
# France
city strassburg     "Straßburg"              F  2 48.5734,7.7521         285
city metz           "Metz"                   F  3 49.1193,6.1757         117
city nancy          "Nancy"                  F  4 48.6921,6.1844         105
city muelhausen     "Mülhausen"              F  4 47.7508,7.3359         109
# Denmark
city kopenhagen     "Kopenhagen"             DK 1 55.6761,12.5683       1300
city odense         "Odense"                 DK 3 55.4038,10.4024        180
city kolding        "Kolding"                DK 4 55.4904,9.4722          61
# Poland
city szczecin       "Stettin"                PL 3 53.4285,14.5528        400
city poznan         "Posen"                  PL 3 52.4064,16.9252        535
city wroclaw        "Breslau"                PL 3 51.1079,17.0385        640
# Czech Republic
city prag           "Prag"                   CZ 1 50.0755,14.4378       1300
city pilsen         "Pilsen"                 CZ 3 49.7384,13.3736        175
city usti           "Aussig"                 CZ 5 50.6607,14.0323         92
# Austria
city wien           "Wien"                   A  1 48.2082,16.3738       1900
city salzburg       "Salzburg"               A  2 47.8095,13.0550        155
city linz           "Linz"                   A  3 48.3069,14.2858        207
city innsbruck      "Innsbruck"              A  3 47.2692,11.4041        132
city bregenz        "Bregenz"                A  5 47.5031,9.7471          29
# Switzerland
city zuerich        "Zürich"                 CH 2 47.3769,8.5417         420
city bern           "Bern"                   CH 2 46.9480,7.4474         134
city basel          "Basel"                  CH 3 47.5596,7.5886         178
city stgallen       "St. Gallen"             CH 4 47.4245,9.3767          76
# Italy
city bozen          "Bozen"                  I  3 46.4983,11.3548        107
city trient         "Trient"                 I  4 46.0748,11.1217        118
# More German cities. City ids follow row order and must never change once shipped (savegames
# store them), so new cities are always appended here.
city gelsenkirchen  "Gelsenkirchen"          D  3 51.5177,7.0857         260
city hanau          "Hanau"                  D  4 50.1264,8.9283          96
city ludwigsburg    "Ludwigsburg"            D  4 48.8975,9.1919          93
city guetersloh     "Gütersloh"              D  4 51.9033,8.3858         100
city salzgitter     "Salzgitter"             D  4 52.1503,10.3593        104
city tuebingen      "Tübingen"               D  4 48.5216,9.0576          91
city reutlingen     "Reutlingen"             D  4 48.4914,9.2043         116
city weimar         "Weimar"                 D  4 50.9795,11.3235         65
city worms          "Worms"                  D  5 49.6341,8.3507          83
city marburg        "Marburg"                D  5 50.8021,8.7667          77
city celle          "Celle"                  D  5 52.6226,10.0805         69
city minden         "Minden"                 D  5 52.2894,8.9146          82
city friedrichshafen "Friedrichshafen"       D  5 47.6542,9.4790          61
city singen         "Singen"                 D  5 47.7594,8.8403          48
city brandenburg    "Brandenburg an der Havel" D 5 52.4125,12.5316        72
city gotha          "Gotha"                  D  5 50.9489,10.7018         45
city badhersfeld    "Bad Hersfeld"           D  5 50.8681,9.7068          30
city limburg        "Limburg an der Lahn"    D  5 50.3836,8.0503          35
city wetzlar        "Wetzlar"                D  5 50.5558,8.5045          52
city straubing      "Straubing"              D  5 48.8777,12.5801         48
city amberg         "Amberg"                 D  5 49.4448,11.8583         42
city ansbach        "Ansbach"                D  5 49.3007,10.5719         42
city freising       "Freising"               D  5 48.4028,11.7489         48
city guestrow       "Güstrow"                D  5 53.7928,12.1759         29
city neuruppin      "Neuruppin"              D  5 52.9246,12.8033         31
city nordhausen     "Nordhausen"             D  5 51.5018,10.7957         42
city suhl           "Suhl"                   D  5 50.6106,10.6931         36
city stendal        "Stendal"                D  5 52.6055,11.8594         39
city greifswald     "Greifswald"             D  5 54.0865,13.3923         59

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
node j_bremen       53.0650,8.9650    # Bremer Kreuz (A 1, A 27)
node j_frankfurt    50.0500,8.5900    # Frankfurter Kreuz (A 3, A 5)
node j_viernheim    49.5350,8.5750    # Viernheimer Dreieck (A 6, A 67)
node j_brandenburg  52.3500,12.5000   # Brandenburg an der Havel exit (A 2, B 102)
node j_ahlhorn      52.9100,8.2300    # Dreieck Ahlhorner Heide (A 1, A 29)
node j_leer         53.2200,7.4700    # Dreieck Leer (A 28, A 31)
node j_schuettorf   52.3200,7.2400    # Kreuz Schüttorf (A 30, A 31)
node j_badoeynhausen 52.2100,8.8000   # Kreuz Bad Oeynhausen (A 2, A 30)
node j_kamen        51.5950,7.6450    # Kamener Kreuz (A 1, A 2, A 44)
node j_recklinghausen 51.5850,7.2300  # Kreuz Recklinghausen (A 2, A 43)
node j_herne        51.5400,7.2200    # Kreuz Herne (A 42, A 43)
node j_bottrop      51.5600,6.9500    # Dreieck Bottrop (A 2, A 31)
node j_oberhausen   51.5350,6.8600    # Kreuz Oberhausen (A 2, A 3)
node j_moers        51.4550,6.6050    # Kreuz Moers (A 40, A 57)
node j_leverkusen   51.0350,7.0250    # Kreuz Leverkusen (A 1, A 3)
node j_kerpen       50.8750,6.7050    # Kreuz Kerpen (A 4, A 61)
node j_aachen       50.8200,6.1500    # Kreuz Aachen (A 4, A 44)
node j_jackerath    51.0450,6.4650    # Kreuz Jackerath (A 44, A 46, A 61)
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
node j_neuenburg    47.8150,7.5900    # Neuenburg (A 5, A 36)
node j_kufstein     47.5800,12.1700   # Kufstein (A 93, A 12)
node j_brenner      47.0050,11.5070   # Brenner pass (A 13, A 22)
node j_voralpen     48.0850,13.9900   # Voralpenkreuz (A 1, A 8 in Austria)
node j_haerkingen   47.3050,7.8200    # Verzweigung Härkingen (A 1, A 2 in Switzerland)
node j_winterthur   47.5150,8.7150    # Winterthur (A 1, A 4 in Switzerland)
node j_stavold      49.1300,6.7600    # Saint-Avold (A 4, A 320 in France)
node j_bettembourg  49.5150,6.1050   # Croix de Bettembourg (A 3, A 13 in Luxembourg)
node j_waidhaus     49.6400,12.5000   # Waidhaus border crossing (A 6, D 5)
node j_oshafen       52.3050,7.9800   # Osnabrück-Hafen exit (A 1, B 68)
node j_lotte         52.2850,7.9350   # Lotter Kreuz (A 1, A 30)
node j_ossued        52.2450,8.0850   # Dreieck Osnabrück-Süd (A 30, A 33)
node j_muensternord  52.0150,7.6850   # Münster-Nord exit (A 1)
node j_muenstersued  51.8900,7.6300   # Kreuz Münster-Süd (A 1, A 43)
node j_rheda         51.8400,8.2800   # Rheda-Wiedenbrück exit (A 2, B 64)
node j_bielefeld     51.9850,8.5350   # Bielefeld-Zentrum exit (A 2, A 33)
node j_hamm          51.6300,7.8450   # Hamm exit (A 2, B 63)
node j_dortmundno    51.5650,7.5400   # Kreuz Dortmund-Nordost (A 2, B 236)
node j_dortmundnw    51.5750,7.3850   # Kreuz Dortmund-Nordwest (A 2, A 45)
node j_castropost    51.5550,7.3750   # Kreuz Castrop-Rauxel-Ost (A 42, A 45)
node j_dortmundwest  51.4950,7.3850   # Kreuz Dortmund-West (A 40, A 45)
node j_dortmundsued  51.4600,7.4550   # Dortmund-Süd exit (A 45, B 54)
node j_dounna        51.5200,7.6300   # Kreuz Dortmund/Unna (A 1, A 40, A 44)
node j_westhofen     51.4300,7.5350   # Westhofener Kreuz (A 1, A 45)
node j_hagen         51.3950,7.4750   # Kreuz Hagen (A 1, B 7)
node j_hagensued     51.3400,7.5100   # Hagen-Süd exit (A 45, B 54)
node j_bochum        51.4930,7.2650   # Kreuz Bochum (A 40, A 43)
node j_bochumwitten  51.4450,7.2900   # Kreuz Bochum/Witten (A 43, A 44)
node j_essenost      51.4460,7.0600   # Kreuz Essen-Ost (A 40, A 52)
node j_essennord     51.5050,7.0050   # Kreuz Essen-Nord (A 42, A 52)
node j_kaiserberg    51.4380,6.8100   # Kreuz Kaiserberg (A 3, A 40)
node j_breitscheid   51.3550,6.8600   # Kreuz Breitscheid (A 3, A 52)
node j_ratingenost   51.3000,6.8800   # Kreuz Ratingen-Ost (A 3, A 44)
node j_duesseldorfnord 51.2900,6.8000 # Kreuz Düsseldorf-Nord (A 44, A 52)
node j_meerbusch     51.2800,6.6150   # Kreuz Meerbusch (A 44, A 57)
node j_kaarst        51.2200,6.6350   # Kreuz Kaarst (A 52, A 57)
node j_neusssued     51.1700,6.6950   # Kreuz Neuss-Süd (A 46, A 57)
node j_dduni         51.1920,6.7900   # Düsseldorf-Bilk exit (A 46, B 1)
node j_hilden        51.1850,6.9300   # Kreuz Hilden (A 3, A 46)
node j_wuppertalnord 51.2900,7.2700   # Kreuz Wuppertal-Nord (A 1, A 43, A 46)
node j_leverkusenwest 51.0330,6.9750  # Kreuz Leverkusen-West (A 1, A 59)
node j_koelnnord     51.0000,6.8850   # Kreuz Köln-Nord (A 1, A 57)
node j_koelnwest     50.9230,6.8300   # Kreuz Köln-West (A 1, A 4)
node j_koelnsued     50.8880,6.9600   # Kreuz Köln-Süd (A 4, A 555)
node j_koelnost      50.9400,7.0800   # Kreuz Köln-Ost (A 3, B 55a)
node j_heumar        50.8950,7.0750   # Dreieck Heumar (A 3, A 4)
node j_bonnnord      50.7600,7.0650   # Dreieck Bonn-Nord (A 555, A 565)
node j_erfttal       50.7950,6.8000   # Dreieck Erfttal (A 1, A 61)
node j_koblenzkreuz  50.3750,7.4400   # Kreuz Koblenz (A 48, A 61)
node j_koblenznord   50.4000,7.5400   # Koblenz-Nord exit (A 48, B 9)
node j_trierkreuz    49.8150,6.7400   # Dreieck Moseltal (A 1, A 602)
node j_sbkreuz       49.3100,7.0400   # Saarbrücken junction (A 1, A 623)
node j_saarlouis     49.3350,6.7600   # Dreieck Saarlouis (A 8, A 620)
node j_landstuhl     49.4150,7.5400   # Kreuz Landstuhl-West (A 6, A 62)
node j_klwest        49.4630,7.7300   # Kaiserslautern-West exit (A 6, B 270)
node j_klkreuz       49.4570,7.8350   # Kreuz Kaiserslautern (A 6, A 63)
node j_pirmasens     49.2100,7.6000   # Pirmasens (A 62, B 10)
node j_landau        49.2000,8.1300   # Landau (A 65, B 10)
node j_lu            49.4550,8.3400   # Kreuz Ludwigshafen (A 61, A 65)
node j_ludwigshafen  49.4800,8.4250   # Ludwigshafen (B 9, B 37)
node j_mannheim      49.4870,8.5700   # Kreuz Mannheim (A 6, A 656)
node j_hdkreuz       49.4180,8.6050   # Kreuz Heidelberg (A 5, A 656)
node j_nahetal       49.9450,7.9150   # Dreieck Nahetal (A 60, A 61)
node j_mainzdreieck  49.9790,8.1950   # Dreieck Mainz (A 60, A 643)
node j_mainzsued     49.9580,8.2650   # Kreuz Mainz-Süd (A 60, A 63)
node j_weisenau      49.9800,8.3050   # Mainz-Weisenau exit (A 60, B 9)
node j_duisburg      51.4200,6.7900   # Kreuz Duisburg (A 40, A 59)
node j_duisburgsued  51.3700,6.7700   # Kreuz Duisburg-Süd (A 59, B 288)
node j_bochummitte   51.4930,7.2050   # Bochum-Zentrum exit (A 40, B 51)
node j_dortmundb1    51.4990,7.4700   # Dortmund B 1 / B 54 (A 40 runs on as B 1)
node j_ffsued        50.0700,8.6950   # Frankfurt-Süd exit (A 3, B 43)
node j_ffnordwest    50.1400,8.5900   # Nordwestkreuz Frankfurt (A 5, A 66)
node j_weinsberg     49.1650,9.2950   # Kreuz Weinsberg (A 6, A 81)

# --- Motorways ----------------------------------------------------------------------------
# Berlin: the city roads out to the ring, and the ring (A 10)
road A111 berlin 52.6000,13.2700 j_oranienburg
road A114 berlin j_pankow
road A113 berlin 52.4500,13.4800 j_schoenefeld
road A115 berlin 52.4500,13.2200 j_nuthetal
road A10 j_havelland j_oranienburg j_pankow j_barnim 52.5200,13.7400 j_spreeau j_schoenefeld
    j_nuthetal j_potsdam j_werder 52.5500,12.8700 j_havelland
road A1 luebeck 53.8400,10.6600 53.8500,10.6000 53.8300,10.5000 53.8000,10.3900 j_bargteheide 53.6800,10.2100 53.6000,10.1300 53.5800,10.0800 53.5700,10.0400 hamburg 53.5350,10.0300 53.4950,10.0650 53.4000,10.0650 53.3600,9.9200 53.3700,9.7200 53.2800,9.5000 53.2100,9.3700 53.1300,9.1500 53.0600,9.0300 j_bremen 53.0750,8.8800 bremen 52.9000,8.4300 j_ahlhorn 52.5000,8.0800 52.3900,7.9900 j_oshafen j_lotte 52.2600,7.8900 52.2300,7.8500 52.2000,7.8200 52.1700,7.7800 52.1450,7.7500 52.1200,7.7250 52.0900,7.7000 52.0500,7.6900
    j_muensternord 51.9600,7.7000 51.9200,7.6800 j_muenstersued 51.8600,7.6450 51.8250,7.6500 51.7900,7.6600 51.7500,7.6800 51.7100,7.6950 51.6750,7.6950 51.6400,7.6800
    51.6150,7.6600 j_kamen j_dounna
    51.4750,7.5700 j_westhofen j_hagen 51.3450,7.3900 51.3100,7.3100 j_wuppertalnord 51.2450,7.2300 51.2000,7.2000 51.1400,7.1700
    51.1000,7.1100 j_leverkusen j_leverkusenwest 51.0250,6.9300 j_koelnnord 50.9700,6.8600 j_koelnwest 50.8700,6.8200 j_erfttal
    50.7200,6.8000 50.6600,6.7900 50.4400,6.6500 j_vulkaneifel 50.1200,6.9200 50.0400,6.9500 49.9800,6.9000 49.9300,6.8500 49.8600,6.7700 j_trierkreuz
    49.8050,6.7700 49.7900,6.8050 49.7650,6.8300 49.7350,6.8550 49.7050,6.8700 49.6850,6.8950 49.6650,6.9350
    49.6400,6.9600 j_nonnweiler 49.5800,6.9900 49.5500,6.9850 49.5250,7.0100 49.4950,7.0400 49.4650,7.0200 49.4300,6.9900
    49.4050,7.0100 49.3800,7.0550 49.3450,7.0650 j_sbkreuz
road A2 j_werder 52.3300,12.7000 j_brandenburg 52.2900,12.3000 52.2600,11.8800 52.2100,11.6000 magdeburg 52.2000,11.5200 52.2200,11.0100 52.2500,10.8200 52.3100,10.5400 52.2950,10.5000 braunschweig 52.2900,10.4500 52.3200,10.4000 52.3300,10.2300 52.3700,9.9800 52.4100,9.8700 52.4150,9.7900 52.3950,9.7500 hannover 52.3500,9.5500 52.3200,9.3600 52.2500,9.1000 minden j_badoeynhausen
    52.1200,8.6800 52.0400,8.6200 j_bielefeld 51.9500,8.4600 guetersloh j_rheda 51.8250,8.2200 51.8050,8.1500 51.7750,8.0800 51.7400,8.0300 51.7100,7.9800 51.6800,7.9300 51.6550,7.8850
    j_hamm 51.6200,7.7600 51.6050,7.7000 j_kamen j_dortmundno 51.5700,7.4600 j_dortmundnw j_recklinghausen 51.5800,7.0500 j_bottrop j_oberhausen
road A3 arnhem 51.9200,6.0400 51.8400,6.2500 51.7400,6.4500 51.6600,6.6200 51.5900,6.7600 j_oberhausen 51.4900,6.8300
    j_kaiserberg 51.4000,6.8500 j_breitscheid j_ratingenost 51.2500,6.9000 j_hilden 51.1100,6.9700 j_leverkusen 50.9900,7.0600
    j_koelnost j_heumar 50.8400,7.1900 50.8000,7.2400 50.7400,7.3000 50.6900,7.3100 50.6400,7.3700 50.6200,7.4100 50.5700,7.5200 50.5600,7.6000 50.5200,7.6900 j_dernbach 50.4300,7.8500 50.4000,8.0100 limburg 50.3500,8.1200 50.3000,8.2300 50.2500,8.2600 50.2100,8.2800 50.1600,8.3300 j_wiesbaden 50.0350,8.4900 j_frankfurt 50.0650,8.6600 j_ffsued 50.0750,8.7600 50.0700,8.8500 j_seligenstadt 49.9800,9.0800 aschaffenburg 49.9900,9.2000 49.9600,9.2800 49.9300,9.3600 49.9000,9.4500 49.8600,9.5300 49.8200,9.5800 49.7800,9.6400 49.7600,9.7200 49.7400,9.8600 49.7500,9.9300 wuerzburg 49.7600,10.0000 j_biebelried 49.7600,10.1600 49.8000,10.3300 49.7700,10.4700 49.7600,10.6200 49.7100,10.7700 49.6600,10.8900 erlangen nuernberg 49.3500,11.3200 49.2800,11.4600 49.1500,11.7500 regensburg 48.9500,12.3500 straubing deggendorf 48.7200,13.1500 passau
road A4 aachen 50.7900,6.1100 j_aachen 50.8200,6.2300 50.8400,6.3200 50.8400,6.4700 50.8600,6.5800 j_kerpen
    50.8950,6.7600 j_koelnwest 50.9050,6.8900 j_koelnsued 50.9000,7.0000 50.9100,7.0350 j_heumar 50.9300,7.1400 50.9550,7.2800
    50.9900,7.4000 51.0300,7.5600 j_olpe
road A4 j_kirchheim badhersfeld 50.9600,9.9500 eisenach gotha erfurt weimar jena j_hermsdorf
    gera 50.8500,12.4700 chemnitz j_nossen 51.0500,13.5300 51.0400,13.6400 51.0600,13.6800 dresden 51.1300,14.1000 bautzen goerlitz
road A5 basel j_neuenburg freiburg 48.0300,7.7900 48.1300,7.7500 48.2500,7.7800 48.3500,7.8400 offenburg 48.5600,7.9700 48.6500,8.0400 48.7500,8.1400 48.8600,8.2200 48.9600,8.3700 karlsruhe 49.0300,8.4500 49.1200,8.5600 49.2200,8.6100 j_walldorf j_hdkreuz 49.4700,8.6200 49.5500,8.6400 49.6400,8.6200 49.7500,8.6200 darmstadt 49.9200,8.6000 49.9900,8.5900 j_frankfurt
road A5 j_frankfurt 50.0800,8.5900 50.1100,8.5800 j_ffnordwest 50.1700,8.5900 50.2100,8.6500 50.3300,8.7300 j_gambach 50.5900,8.8000 50.6200,8.9000
    50.7100,9.0200 50.7500,9.2300 50.8500,9.4400 j_hattenbach
road A6 saarbruecken 49.2250,7.0200 49.2170,7.0500 49.2220,7.0800 49.2450,7.1000 49.2700,7.1300 49.2900,7.1700 49.3150,7.2100
    49.3200,7.2700 49.3250,7.3250 49.3500,7.3700 49.3800,7.4300 49.4000,7.4900 j_landstuhl 49.4250,7.5750 49.4400,7.6100 49.4450,7.6600 49.4550,7.7000 j_klwest j_klkreuz 49.4650,7.8700 49.4800,7.9000 49.4950,7.9500 49.5050,7.9950 49.5150,8.0400 49.5350,8.0900 49.5500,8.1400
    49.5500,8.2000 49.5450,8.2600 j_frankenthal 49.5400,8.4500
    j_viernheim j_mannheim j_walldorf 49.2850,8.7000 49.2650,8.7700 49.2550,8.8300 49.2500,8.8900 49.2400,8.9600 49.2300,9.0300 49.2250,9.1000
    49.2050,9.1600 49.1800,9.2300 j_weinsberg 49.2000,9.5000 49.1700,9.8000 j_feuchtwangen ansbach nuernberg amberg j_oberpfalz j_waidhaus
road D5 j_waidhaus pilsen prag
road A67 j_viernheim 49.6400,8.5700 49.7700,8.5900 darmstadt
road A7 flensburg 54.6300,9.4400 54.5000,9.5200 54.2900,9.6600 j_bordesholm neumuenster 53.9600,9.9700
    53.8400,9.9500 53.7200,9.9200 53.6300,9.9200 53.5900,9.9250 53.5700,9.9550 hamburg 53.5450,9.9300 53.4700,9.9400 53.4200,9.9700 53.3600,10.0100 53.2600,10.0600 53.1800,10.0500
    53.0800,9.9700 52.9800,9.8700 j_walsrode 52.7700,9.6300 52.6600,9.6500 52.5400,9.7200 52.4500,9.7900
    52.4100,9.7500 hannover 52.3300,9.8400 52.2300,9.9300 hildesheim 52.1600,10.0400
    j_salzgitter 51.9700,10.1600 51.8900,10.1800 51.8000,10.0600 51.7100,9.9900 51.5900,9.9600 goettingen 51.4800,9.8500
    51.4000,9.7200 51.3500,9.6300 51.3200,9.5500 kassel 51.2700,9.4800 51.2000,9.5300 51.1200,9.5800 51.0300,9.5600
    50.9700,9.5700 j_hattenbach j_kirchheim 50.7200,9.6500 fulda 50.4200,9.7400 50.3000,9.8000 50.1500,9.8800
    50.0500,9.9900 j_werneck j_biebelried 49.5500,10.2000
    49.3800,10.2000 j_feuchtwangen 48.9500,10.1500 48.6800,10.1500 ulm memmingen kempten
road A8 j_bettembourg 49.5050,6.1450 49.4950,6.1900 49.4980,6.2400
    49.4950,6.2900 49.4800,6.3350 49.4700,6.3700 49.4650,6.4300 49.4600,6.4900 49.4500,6.5600 49.4400,6.6200 49.4200,6.6600
    49.3950,6.6900 49.3650,6.7250 j_saarlouis
road A620 j_saarlouis 49.3150,6.7700 49.2950,6.7900 49.2800,6.8150 49.2600,6.8450 49.2480,6.8750 49.2420,6.9050
    49.2380,6.9350 49.2330,6.9650 saarbruecken
road A623 j_sbkreuz 49.2950,7.0350 49.2800,7.0250 49.2650,7.0100 49.2550,6.9950 saarbruecken
road A602 trier 49.7600,6.6450 49.7720,6.6600 49.7850,6.6800 49.7980,6.6950 49.8080,6.7150 j_trierkreuz
road A8 karlsruhe 48.9800,8.4700 48.9300,8.5200 48.9100,8.6100 pforzheim 48.8700,8.7700 48.8200,8.8700 48.7900,9.0100
    48.7300,9.0600 48.6900,9.1100 48.7300,9.1400 stuttgart 48.7650,9.1650 48.7560,9.1520 48.7450,9.1750 48.7200,9.1650 48.6950,9.1900 48.6950,9.2600 48.6800,9.3100 48.6650,9.3800
    48.6500,9.4300 48.6350,9.4700 48.6250,9.5600 48.6100,9.6000 48.5950,9.6200 48.5650,9.6400 48.5600,9.6800 48.5400,9.6650 48.5300,9.7000
    48.5100,9.7600 48.4900,9.8300 48.4700,9.8700 48.4500,9.9000
    48.4350,9.9300 48.4200,9.9700 ulm 48.4500,10.1000 48.4500,10.2800 48.4200,10.4400 48.4000,10.6100 48.4100,10.8200 augsburg
    48.4000,10.9700 48.3900,11.0500 48.3100,11.2000 48.2400,11.3500 48.1700,11.4500 muenchen 48.1250,11.5900 48.1100,11.6100 48.0700,11.6500 48.0200,11.6700
    47.9600,11.7200 47.8900,11.7200 47.8500,11.8300 47.8300,11.9200 47.8400,12.0200 rosenheim 47.8100,12.2500
    47.8000,12.3700 47.8300,12.4500 47.8400,12.5400 47.8200,12.6500 47.8000,12.7500 47.7700,12.9000
    47.7900,12.9700 47.8150,13.0100 salzburg
road A9 j_potsdam 52.2000,12.9000 52.0700,12.7000 51.9000,12.4500 dessau 51.7400,12.3000 51.6200,12.3000
    51.5100,12.2500 j_schkeuditz j_rippachtal 51.2000,11.9800 51.1200,11.9000 51.0000,11.8600 j_hermsdorf
    50.8000,11.8500 50.7000,11.8100 50.5900,11.7900 50.5000,11.8300 50.3800,11.8000 50.2900,11.8400 hof 50.2300,11.8000
    50.1300,11.7500 50.0600,11.6900 49.9900,11.6200 bayreuth 49.8600,11.5700 49.7600,11.5500 49.6500,11.4600
    49.5700,11.3400 49.4900,11.2100 nuernberg 49.4300,11.1100 49.4100,11.1500 49.3600,11.2200 49.2800,11.2300 49.2000,11.2800 49.1200,11.3400
    49.0500,11.3400 49.0000,11.3900 48.9700,11.4100 48.9000,11.4600 48.8200,11.4300 ingolstadt 48.7000,11.4800 48.6200,11.4800
    48.5500,11.5300 48.5000,11.5900 48.4300,11.5800 48.3600,11.5800 48.3200,11.6500 48.2600,11.6300 48.2000,11.6100 48.1800,11.5900 48.1600,11.5850 muenchen
road A11 j_barnim 52.8500,13.8000 j_uckermark 53.3300,14.3800 szczecin
road A12 j_spreeau 52.3600,14.0700 frankfurtoder
road A2 frankfurtoder 52.2500,15.5300 52.3200,16.1300 poznan
road A13 j_schoenefeld 52.2700,13.5900 52.1400,13.6500 52.0200,13.7800 51.9500,13.8700 j_spreewald 51.7600,13.9600
    51.6300,13.9200 51.5500,13.9400 51.4800,13.8800 51.4200,13.8200 51.3700,13.7600 51.2300,13.7200 51.1200,13.7100 51.0800,13.7200 dresden
road A15 j_spreewald cottbus
road A14 magdeburg 51.8000,11.7500 halle j_schkeuditz leipzig 51.3500,12.4000 51.3500,12.4600 51.3300,12.5200 51.2900,12.6400 51.2400,12.7200 51.1900,12.8400 51.1600,12.9300
    51.1100,13.0800 51.0800,13.1900 j_nossen
road A14 wismar schwerin j_schwerin
road A143 halle j_hallesued
road A17 dresden 50.9300,13.9000 50.7600,13.9500 usti
road D8 usti 50.5100,14.0500 prag
road A19 rostock 54.0700,12.1300 54.0300,12.1800 53.9300,12.3000 53.8300,12.2700 guestrow 53.7200,12.2600 53.6300,12.2800
    53.5500,12.3600 53.4600,12.4400 53.3000,12.4400
    j_wittstock
road A20 luebeck 53.8600,11.1800 wismar rostock j_grimmen 53.9200,13.3400 53.6900,13.2700
    neubrandenburg 53.5000,13.9800 j_uckermark
road A21 kiel 53.9400,10.3100 j_bargteheide
road A215 kiel 54.3100,10.0900 54.2900,10.0850 54.2500,10.0600 j_bordesholm
road A24 j_havelland 52.8100,12.7700 neuruppin j_wittstock 53.1800,12.2000 53.2500,12.0000
    53.3800,11.6000 j_schwerin 53.4500,11.1900 53.5000,11.0500 53.5500,10.9000 53.5200,10.5500
    53.5000,10.4000 53.5200,10.2300 hamburg
road A27 cuxhaven bremerhaven 53.3000,8.7000 bremen
road A27 j_bremen 53.0100,9.0600 52.9500,9.2000 52.9000,9.3800 j_walsrode
road A28 j_leer oldenburg 53.0500,8.6300 bremen
road A29 wilhelmshaven oldenburg j_ahlhorn
road A30 enschede 52.3000,7.1600 j_schuettorf 52.2800,7.4400 52.2700,7.7000 j_lotte 52.2550,8.0000 j_ossued 52.2100,8.3300
    52.2050,8.5800 j_badoeynhausen
road A31 emden j_leer 53.0800,7.3300 52.6900,7.2900 lingen j_schuettorf 52.1000,7.1000
    51.8500,6.9000 51.6600,6.9500 j_bottrop
road A33 j_ossued 52.2200,8.1000 52.1900,8.1150 52.1550,8.1400 52.1300,8.1750 52.1150,8.2250 52.0980,8.2750 52.0780,8.3250
    52.0530,8.3650 52.0280,8.4100 52.0050,8.4550 51.9950,8.4950 bielefeld
road A33 j_bielefeld 51.9650,8.5650 51.9400,8.5950 51.9150,8.6250 51.8850,8.6550 51.8500,8.6750 51.8100,8.6900
    51.7750,8.7000 51.7450,8.7150 51.7300,8.7350 paderborn j_wuennenberg
road A38 goettingen 51.3800,10.1300 51.3800,10.3200 nordhausen 51.4700,11.3000 j_hallesued
    j_rippachtal 51.2700,12.1800 51.2800,12.3100 leipzig
road A39 j_salzgitter salzgitter braunschweig wolfsburg
road A39 lueneburg 53.2800,10.3600 53.3400,10.2500 53.3800,10.1300 53.4600,10.1000 hamburg
road A40 venlo 51.4000,6.2500 51.4300,6.4300 j_moers 51.4450,6.6700 51.4300,6.7250 j_duisburg j_kaiserberg 51.4250,6.8800
    51.4350,6.9300 51.4500,6.9700 essen 51.4470,7.0350 j_essenost 51.4650,7.1200 51.4800,7.1700 j_bochummitte j_bochum
    51.5000,7.3100 j_dortmundwest 51.5000,7.4300 j_dortmundb1 51.5050,7.5200 51.5150,7.5800 j_dounna
road A43 j_muenstersued 51.8900,7.5300 51.8650,7.4000 51.8300,7.2800 51.7300,7.2000 51.6500,7.1700 j_recklinghausen
    j_herne j_bochum j_bochumwitten 51.3700,7.2900 j_wuppertalnord
road A44 j_dounna 51.5350,7.7000 51.5500,7.8000 51.5550,7.9200 51.5600,8.0300 51.5700,8.1100 51.5800,8.2300 51.5950,8.3500
    51.5900,8.4500 51.5650,8.5600 51.5450,8.6400 j_wuennenberg 51.4900,8.7800 51.4600,8.8500 51.4700,8.9300 51.4900,9.0000 51.4950,9.0700 51.4900,9.1400 51.4500,9.2200
    51.4100,9.2800 51.3700,9.3400 51.3350,9.4000 kassel
road A44 aachen 50.7600,6.0950 50.7350,6.1150 50.7150,6.1200 50.6950,6.0800 50.6750,6.0200 50.6600,5.9600 50.6500,5.8800
    50.6450,5.8200 50.6550,5.7700 50.6650,5.7200 50.6780,5.6700 50.6600,5.6350 50.6450,5.6050 luettich
road A45 j_dortmundnw j_castropost j_dortmundwest 51.4750,7.4050 j_dortmundsued j_westhofen 51.4000,7.5150 j_hagensued
    51.3000,7.5600 51.2700,7.5650 51.2500,7.6000 51.2250,7.6150 51.2000,7.6400 51.1600,7.6500 51.1200,7.6700 51.0800,7.7100
    51.0500,7.7500 51.0300,7.7800 51.0050,7.8250 j_olpe 50.9600,7.8800 50.9350,7.9050 50.9100,7.9200 50.8900,7.9450 50.8750,7.9750 siegen 50.7500,8.2000 wetzlar giessen j_gambach hanau j_seligenstadt
road B54 dortmund j_dortmundb1 51.4800,7.4600 j_dortmundsued
road A59 duisburg 51.4280,6.7750 j_duisburg 51.4000,6.7850 j_duisburgsued
road B288 krefeld 51.3500,6.6300 51.3550,6.6700 51.3650,6.7200 j_duisburgsued
road B51 bochum j_bochummitte
road B236 dortmund 51.5150,7.4800 51.5130,7.5050 51.5250,7.5250 51.5450,7.5350 j_dortmundno
road B7 hagen 51.3750,7.4900 51.3900,7.4950 j_hagen
road B54 hagen 51.3550,7.4850 j_hagensued
road B63 hamm 51.6500,7.8300 j_hamm
road B61 bielefeld 52.0150,8.5200 51.9950,8.5250 j_bielefeld
road B51 muenster 51.9500,7.6150 51.9300,7.6100 51.9100,7.6200 j_muenstersued
road B481 muenster 51.9900,7.6550 j_muensternord
road B64 muenster 51.9700,7.7000 51.9800,7.7900 51.9500,7.9900 51.9400,8.0600 51.9300,8.1200 51.9050,8.1800 51.8700,8.2300 j_rheda
road B68 osnabrueck 52.2950,8.0200 j_oshafen
road B51 osnabrueck 52.2600,8.0600 j_ossued
road A46 j_jackerath 51.0700,6.5100 51.1000,6.5600 51.1200,6.6000 51.1450,6.6400 51.1600,6.6700 j_neusssued 51.1850,6.7450 j_dduni 51.1700,6.8550 j_hilden 51.1950,6.9900
    51.2100,7.0300 51.2250,7.0700 51.2350,7.1000 51.2450,7.1300 wuppertal 51.2650,7.2100 j_wuppertalnord
road B1 duesseldorf 51.2050,6.7800 j_dduni
road B8 duesseldorf 51.2600,6.7850 j_duesseldorfnord
road A44 j_meerbusch 51.2900,6.6900 51.2950,6.7500 j_duesseldorfnord j_ratingenost
road A48 j_vulkaneifel 50.2150,6.9300 50.2200,6.9900 50.2300,7.0600 50.2400,7.1300 50.2600,7.1900 50.2900,7.2500 50.3050,7.3050
    50.3350,7.3500 50.3600,7.3950 j_koblenzkreuz 50.3950,7.5000 j_koblenznord 50.4200,7.6200
    50.4400,7.7100 j_dernbach
road B9 koblenz 50.3800,7.5700 j_koblenznord
road A52 duesseldorf 51.2300,6.7450 51.2350,6.7000 51.2450,6.6700 j_kaarst 51.2100,6.5400 51.2150,6.4800 51.1950,6.4550
    moenchengladbach
road A52 j_essennord 51.4800,7.0450 j_essenost 51.4200,7.0300 51.3900,6.9700 51.3700,6.9000 j_breitscheid 51.3200,6.8400
    j_duesseldorfnord
road A44 j_aachen 50.8450,6.1900 50.8700,6.2400 50.8950,6.2900 50.9150,6.3400 50.9350,6.3900 50.9700,6.4150 51.0100,6.4300
    j_jackerath
road A555 koeln 50.9250,6.9700 50.9050,6.9750 j_koelnsued 50.8400,6.9950 50.7800,7.0400 j_bonnnord
road B9 j_bonnnord 50.7480,7.0850 bonn
road B55 koeln 50.9400,6.9000 j_koelnwest
road B55a koeln 50.9480,6.9800 50.9450,7.0300 j_koelnost
road A565 j_bonnnord 50.7300,7.0600 50.6900,7.0300 j_meckenheim
road A57 koeln 50.9600,6.9350 50.9850,6.9050 j_koelnnord 51.0600,6.8300 51.1100,6.7600 j_neusssued 51.2000,6.6700
    j_kaarst 51.2500,6.6250 j_meerbusch krefeld 51.4000,6.6050 j_moers 51.6800,6.1600 51.8400,5.8600 arnhem
road A60 j_nahetal 49.9550,8.0600 j_mainzdreieck 49.9650,8.2350 j_mainzsued j_weisenau 49.9950,8.3700 50.0000,8.4400
    50.0300,8.5200 j_frankfurt
road B43 frankfurt 50.0900,8.6750 j_ffsued
road B40 mainz 49.9880,8.2250 j_mainzdreieck
road A61 venlo moenchengladbach 51.1000,6.5000 j_jackerath j_kerpen j_erfttal j_meckenheim 50.5500,7.1200 50.4600,7.2300
    50.3800,7.3200 j_koblenzkreuz 50.3250,7.5200 50.2250,7.5500 50.1500,7.5600 49.9900,7.6700 j_nahetal j_alzey j_frankenthal
    j_lu 49.3300,8.4700 j_walldorf
road A62 j_nonnweiler 49.5600,7.1500 49.5100,7.3300 49.4600,7.4600 j_landstuhl 49.3500,7.5500 49.2600,7.5800 j_pirmasens
road B10 j_pirmasens 49.2150,7.6500 49.2200,7.7000 49.2000,7.7600 49.1900,7.8100 49.1950,7.8500 49.2100,7.8850 49.2050,7.9300
    49.2000,7.9700 49.2100,8.0200 49.1950,8.0800 j_landau
road A65 j_lu 49.4000,8.2400 49.3500,8.1700 49.2700,8.1400 j_landau 49.1200,8.1700 49.0600,8.2400 49.0350,8.3050 karlsruhe
road B37 j_lu 49.4700,8.3900 j_ludwigshafen 49.4850,8.4500 mannheim
road B270 kaiserslautern 49.4550,7.7450 j_klwest
road B37 kaiserslautern 49.4500,7.8000 j_klkreuz
road A656 mannheim 49.4850,8.5200 j_mannheim 49.4500,8.5800 j_hdkreuz 49.4050,8.6350 heidelberg
road B39 heilbronn 49.1550,9.2550 j_weinsberg
road A63 j_mainzsued 49.9300,8.2350 49.9050,8.2050 49.8750,8.1900 49.8450,8.1500 49.8100,8.1400 49.7800,8.1300 j_alzey
    49.7200,8.0900 49.6900,8.0500 49.6600,8.0000 49.6300,7.9500 49.6000,7.9000 49.5700,7.8600 49.5300,7.8400 49.4900,7.8250
    j_klkreuz
road A64 trier 49.7620,6.6250 49.7750,6.6150 49.7800,6.5950 49.7700,6.5700 49.7550,6.5550 49.7420,6.5300 49.7200,6.5050 49.7000,6.4700 49.6800,6.4300
    49.6600,6.3900 49.6450,6.3300 49.6350,6.2700 49.6300,6.2150 49.6250,6.1750 49.6150,6.1500 luxemburg
road A643 wiesbaden 50.0450,8.2250 50.0150,8.2150 j_mainzdreieck
road A66 wiesbaden 50.0700,8.2550 50.0650,8.2800 50.0600,8.3100 50.0550,8.3500 j_wiesbaden 50.0650,8.4300 50.0800,8.4700
    50.0950,8.5100 50.1100,8.5400 50.1250,8.5650 j_ffnordwest 50.1300,8.6200 50.1280,8.6450 50.1200,8.6700 frankfurt hanau 50.2000,9.1800 50.3500,9.5300 fulda
road A70 j_werneck schweinfurt bamberg 50.1000,11.0800 50.0700,11.4000 bayreuth
road A71 schweinfurt 50.5700,10.4200 suhl 50.8400,10.9500 erfurt
road A72 hof plauen zwickau chemnitz 51.1200,12.5000 leipzig
road A73 nuernberg erlangen 49.7200,11.0600 bamberg
road A81 wuerzburg 49.6200,9.6600 49.4800,9.6400 49.3200,9.3600 j_weinsberg 49.0800,9.2600 49.0000,9.2100 ludwigsburg 48.8400,9.1700 stuttgart 48.6000,8.8700 48.1700,8.6300 48.0600,8.5300 47.9200,8.6500 singen
road A92 muenchen freising landshut 48.6400,12.4900 deggendorf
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
road A4 singen 47.7000,8.6300 j_winterthur
road A35 strassburg 48.2600,7.4500 48.0800,7.3600 muelhausen basel
road A36 muelhausen 47.7900,7.5100 j_neuenburg
road A4 strassburg 48.7400,7.3600 48.9400,7.0900 j_stavold 49.1350,6.6600 49.1500,6.5600 49.1550,6.4700 49.1450,6.3900 49.1300,6.3100 49.1200,6.2400 metz
road A320 saarbruecken j_stavold
road A31 luxemburg 49.5850,6.1200 49.5500,6.1100 j_bettembourg 49.4700,6.1300 49.3600,6.1650 49.2500,6.1800 metz nancy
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
road B102 j_brandenburg brandenburg
road B1 berlin 52.4900,13.3300 52.4350,13.2500 potsdam 52.3800,12.9800 j_werder
road B96 j_oranienburg 53.1000,13.1500 53.3600,13.0600 neubrandenburg
road B96 j_grimmen stralsund
road B104 schwerin guestrow 53.7600,12.5800 neubrandenburg
road B105 rostock 54.2400,12.4300 stralsund
road B189 magdeburg stendal 53.0000,11.7500 53.0700,11.8600 j_wittstock
road B4 braunschweig 52.3500,10.5300 52.4800,10.5500 52.6200,10.5300 52.8200,10.5100 52.9700,10.5600 53.1400,10.4800
    lueneburg
road B6 bremen 53.0200,8.8100 52.9100,8.8200 52.8300,8.9700 52.7000,9.1200 52.6400,9.2100 52.5800,9.3600 52.5100,9.4500
    52.4600,9.5300 52.4300,9.5900 hannover
road B7 kassel 51.2000,9.7700 51.0500,10.0500 eisenach
road B3 kassel 51.2900,9.4300 51.2500,9.4100 51.2000,9.3800 51.1500,9.3000 51.0800,9.2900 51.0200,9.2500 50.9300,9.2000
    50.8700,9.1200 50.8400,9.0200 50.8200,8.9200 50.8500,8.8300
    50.8500,8.7800 marburg 50.7000,8.7400
    giessen
# The B 9 in the Rhine valley follows the river on its left bank (bend points from GSHHG, SOURCES.md)
road B9 bonn 50.7177,7.1167 50.7058,7.1525 50.6843,7.1752 50.6393,7.2040 50.5955,7.2016 50.5855,7.2082
    50.5727,7.2487 50.5010,7.3084 50.4466,7.3750 50.4378,7.3976 50.4367,7.4309 50.4150,7.4550 50.4100,7.4900 j_koblenznord
road B9 koblenz 50.3323,7.5842 50.3069,7.5882 50.2896,7.6011 50.2666,7.6347 50.2529,7.6334 50.2534,7.5857
    50.2367,7.5779 50.2277,7.6056 50.2034,7.6290 50.1726,7.6413 50.1626,7.6940 50.1480,7.7163
    50.1338,7.7272 50.1122,7.7162 50.0787,7.7568 50.0551,7.7634 50.0085,7.8439 49.9735,7.8631 49.9700,7.8950
    49.9660,7.9200 49.9780,7.9800 49.9750,8.0500 49.9900,8.1700 50.0000,8.2100 mainz
road B2 augsburg 48.7200,10.7800 49.0300,10.9700 nuernberg
road B2 garmisch 47.4400,11.2600 47.3300,11.1900 innsbruck
road B15 regensburg landshut 48.1500,12.2200 rosenheim
road B16 regensburg 48.9200,11.8700 ingolstadt
road B31 freiburg 47.9500,8.5000 singen 47.7700,9.1600 friedrichshafen lindau
road B30 ulm 48.1000,9.7900 47.7800,9.6100 friedrichshafen
road B33 konstanz 47.7400,8.9700 singen
road B28 offenburg 48.5700,7.8200 strassburg
road B76 kiel 54.4700,9.8400 54.5200,9.5600 flensburg
road A42 j_oberhausen 51.5150,6.9300 j_essennord gelsenkirchen j_herne 51.5600,7.3100 j_castropost
road B27 stuttgart 48.6700,9.1800 tuebingen
road B28 tuebingen reutlingen
road B9 mainz 49.9850,8.2750 j_weisenau 49.9400,8.3200 49.9150,8.3400 49.8550,8.3600 49.8000,8.3500 49.7000,8.3300 worms
    49.5800,8.3500 49.5300,8.3550 j_ludwigshafen
road B3 hannover celle
road B214 celle 52.4500,10.3500 braunschweig
road B105 stralsund 54.2000,13.2500 greifswald
road B54 muenster 52.0000,7.5550 52.0450,7.4650 52.0900,7.4200 52.1300,7.3900 52.1500,7.3400 52.1700,7.2500 52.1900,7.1600
    52.2050,7.0500 52.2150,6.9500 enschede
road B112 frankfurtoder 52.1500,14.6400 51.9500,14.7000 cottbus

# --- Relief -------------------------------------------------------------------------------
# Coastlines, lakes, rivers and borders come from Debian's geographic data (see SOURCES.md).

# Mountains and hill country: relief shading and a tint on the map images
area hills "Alpen" 46.0000,6.2000 46.4000,6.5000 46.8000,7.2000 47.0500,8.0000 47.2000,9.0000
    47.4500,9.8000 47.6000,10.3000 47.6000,11.0000 47.7000,11.6000 47.7200,12.2000 47.7500,12.8000
    47.8500,13.3000 47.9000,14.0000 47.9500,15.0000 48.1500,15.9000 48.2000,16.2000 47.6000,16.3000
    47.0000,15.8000 46.6000,15.3000 46.3000,15.0000 46.0000,14.0000 45.9000,13.2000 46.0000,12.3000
    45.8000,11.0000 45.8000,10.0000 45.9000,9.0000 45.8000,8.0000 45.6000,7.3000 45.2000,7.0000
    45.0000,6.5000 45.5000,6.0000
area hills "Jura" 46.4000,6.1000 47.0000,6.8000 47.4000,7.4000 47.5000,8.0000 47.3000,7.9000
    46.9000,7.0000 46.5000,6.3000
area hills "Schwarzwald" 47.6000,7.7000 47.6000,8.3000 48.0000,8.4000 48.5000,8.6000 48.9000,8.5000
    48.8000,8.3000 48.3000,8.0000 47.9000,7.8000
area hills "Vogesen" 47.8000,7.0000 47.9000,7.2000 48.4000,7.3000 48.9000,7.5000 48.9000,7.2000
    48.3000,6.9000 47.9000,6.8000
area hills "Schwäbische Alb" 48.0000,8.7000 48.3000,9.3000 48.6000,9.8000 48.8000,10.4000
    48.7000,10.5000 48.4000,9.9000 48.2000,9.4000 47.9000,8.8000
area hills "Bayerischer Wald" 48.5000,13.5000 48.9000,12.8000 49.3000,12.5000 49.5000,12.6000
    49.2000,13.3000 48.8000,14.2000 48.5000,14.3000 48.5000,13.8000
area hills "Fichtelgebirge" 49.9000,11.8000 50.1500,11.9000 50.1000,12.2000 49.7000,12.4500
    49.5000,12.3000
area hills "Erzgebirge" 50.3000,12.3000 50.5000,12.5000 50.7000,13.2000 50.8500,13.9000 50.7000,14.0000
    50.5000,13.3000 50.3500,12.8000
area hills "Sudeten" 50.8000,14.0000 50.9500,14.4000 50.8500,15.0000 50.8000,15.6000 50.6000,16.4000
    50.2000,17.0000 50.1000,16.6000 50.5000,15.8000 50.7000,15.0000 50.7500,14.3000
area hills "Thüringer Wald" 50.9500,10.3000 50.7500,10.7500 50.6000,11.2000 50.4500,11.7000
    50.3000,11.6000 50.4500,11.1000 50.6000,10.6000 50.8000,10.2000
area hills "Harz" 51.9500,10.4500 51.8500,11.1000 51.6000,11.3000 51.6000,10.9000 51.7000,10.4000
area hills "Rhön" 50.6000,9.8000 50.6000,10.1000 50.3000,10.1000 50.3000,9.8000
area hills "Vogelsberg" 50.6500,9.1000 50.6000,9.3500 50.4000,9.3000 50.4500,9.0500
area hills "Spessart und Odenwald" 50.2000,9.2000 50.1000,9.6000 49.8000,9.6000 49.5000,9.2000
    49.4000,8.8000 49.7000,8.8000 49.9000,9.1000
area hills "Taunus" 50.3500,8.0000 50.3000,8.6000 50.1500,8.5000 50.1500,8.0000
area hills "Westerwald" 50.8000,7.6000 50.7500,8.2000 50.4500,8.0000 50.4500,7.6000
area hills "Sauerland" 51.4000,7.5000 51.4000,8.5000 51.1000,8.6000 50.8500,8.3000 50.9000,7.4000
    51.2000,7.2000
area hills "Eifel und Ardennen" 50.7000,6.0000 50.6000,6.9000 50.2000,7.2000 49.9000,6.9000
    50.0000,6.3000 49.8000,5.6000 49.8000,4.6000 50.1000,4.6000 50.4000,5.4000
area hills "Hunsrück" 49.9000,7.0000 50.1000,7.6000 49.9500,7.9000 49.6500,7.3000 49.5500,6.9000
area hills "Pfälzerwald" 49.5000,7.7000 49.5000,8.1000 49.0500,8.0000 49.1000,7.6000
area hills "Teutoburger Wald" 52.2000,7.8000 51.9000,8.7000 51.8000,8.9000 52.0500,8.5000 52.3000,7.9000
area hills "Weserbergland" 52.2000,9.0000 52.2000,9.6000 51.8000,9.7000 51.7000,9.3000 51.9500,9.0000
area hills "Fränkische Alb" 49.8000,11.1000 49.9000,11.5000 49.2000,11.6000 48.9000,11.4000
    48.9000,10.7000 49.3000,10.9000
area hills "Böhmisch-Mährische Höhe" 49.7000,15.3000 49.6000,16.2000 49.2000,16.0000 49.0000,15.2000
