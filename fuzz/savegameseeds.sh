#!/usr/bin/env bash
# Makes the seed corpus of fuzz_savegame in fuzz/corpus/savegame with the sqlite3 shell: small
# databases (512-byte pages) of the template's schema, each behind the mode byte of the target
# (0 sealed compressed, 1 sealed stored, 2 as it is).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/fuzz/corpus/savegame
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# A database from the SQL on stdin, written behind the mode byte to the named seed.
seed() {
  local name=$1 mode=$2
  rm -f "$work/db"
  { echo "PRAGMA page_size=512;"; cat; } | sqlite3 "$work/db"
  sqlite3 "$work/db" "VACUUM;"
  { printf "\\x0$mode"; cat "$work/db"; } > "$out/$name"
}

game() {
  cat "$root/data/db/template/schema.sql" "$root/data/db/template/globals.sql"
  cat <<'EOF'
UPDATE Globals SET SaveIndex = 3, SecondsPlayed = 43533, GameTime = '2010-02-03T14:00:00',
  GameTimeStart = '2010-01-04T08:00:00';
INSERT INTO Company (Id, Name, PlayerName, Account) VALUES (1, 'Müller Transporte', 'Anna', 50000.0);
INSERT INTO Vehicles_Fleet (Id, VehicleType, TypeId, Registration, DriverBindingList)
  VALUES (1, 'Truck', 2, 'B-TX 1', '1:0;');
INSERT INTO Staff_Hired (Id, Name, FirstName, VehicleBindingList) VALUES (1, 'Meier', 'Jan', '1:0;');
INSERT INTO Jobs_Current (Id, ClientId, PickupCityId, DeliveryCityId, InstanceId) VALUES (1, 3, 1, 2, 1);
INSERT INTO Instance (Id, VehicleId, JobIdList, Route) VALUES (1, 1, '1;', '1;2;');
INSERT INTO PeopleNames_Used (Id, Count1) VALUES (1, 1);
INSERT INTO Messages (Id, Date, TypeId, ValueList) VALUES (1, '2010-02-01T09:00:00', 4, 'a=1&b=2');
EOF
}

# A complete savegame, sealed both ways and plain.
game | seed valid-compressed 0
game | seed valid-stored 1
game | seed valid-plain 2
# Another version: loads as a game but is not listed.
{ game; echo "UPDATE Globals SET VersionInfo = 1084;"; } | seed old-version 0
# A value of another storage class in a table without STRICT: refused both ways.
{ game | sed 's/) STRICT;/);/'; echo "UPDATE Vehicles_Fleet SET Condition = 'gut';"; } | seed loose-types 0
# Tables the game does not know, one of them named with a quote: loaded, listed and saved again.
{ game; echo "CREATE TABLE \"a\"\"b\" (Id INTEGER PRIMARY KEY, Note); INSERT INTO \"a\"\"b\" VALUES (1, x'00ff');"; } |
  seed extra-tables 1
# Only the header the listing reads: listed, but refused as a game.
seed header-only 1 <<'EOF'
CREATE TABLE Globals (Id INTEGER PRIMARY KEY, VersionInfo INTEGER, SaveIndex INTEGER, SecondsPlayed INTEGER,
  GameTime TEXT);
INSERT INTO Globals VALUES (1, 1085, 0, 60, '2010-01-04T08:00:00');
CREATE TABLE Company (Id INTEGER PRIMARY KEY, Name TEXT);
INSERT INTO Company VALUES (1, 'Firma');
EOF
# A container whose header promises more than its body holds.
{ printf '\x02fcfs\x01\x00\x10\x00\x00\x00\x00\x00\x00'; head -c 64 /dev/zero | tr '\0' 'Z'; } \
  > "$out/damaged-container"
