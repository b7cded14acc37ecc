// stringcheck: checks a built strings database against the game's string-id registry and the
// table of replacements that each text may use.
//
// Usage: stringcheck STRINGS.db REPLACEMENTS.tsv
//        stringcheck --data CONST.db
// Checked: the table StringsDE with the columns Id, Name and Text; exactly one row for every
// declared string id and no other rows; the families that the game steps through by offset in
// consecutive rows; declared names in the rows that offsets are first looked up as; a non-empty
// text for every id; aliases that name a real, non-alias text; only the escapes \n and \t;
// no '[' (the GUI's markup tags); and every "${key}" placeholder and printf conversion one that
// the text's users provide. Every text, and with --data every text of the constant game data that
// the player reads, follows the German typography: a non-breaking space before a unit or sign
// after a number (t, l, km, km/h, €, %), German quotes and an en dash in a numeric range.
// Every fault is reported; the exit code is 1 when there was one.

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const char* const kRegistry[] = {
#define F_STRING_ID(name) #name,
#include "game/localization/stringidlist.h"
#undef F_STRING_ID
};

// Families the game reaches by adding an offset to their first member: the members follow the
// first one in declaration order and must occupy consecutive rows.
struct Family
{
    const char* first;
    int count;
};

const Family kFamilies[] = {
    {"DayAbbrSunday", 7},           // weekday abbreviations by day number
    {"MonthJanuary", 12},           // month names by month number
    {"MonthAbbrJanuary", 12},       // month abbreviations by month number
    {"StaffVeryGood", 4},           // loyalty classes
    {"ConditionExcellent", 5},      // vehicle condition classes
    {"CargoGeneral", 4},            // cargo type display names
    {"NoDriver", 2},                // empty driver and co-driver slot
    {"TrainingHazardous", 5},       // training types
    {"Yearly", 4},                  // servicing intervals
    {"FinanceFixedCosts", 5},       // finance statement: heading and its lines
    {"FinanceVariableCosts", 8},
    {"FinanceRevenues", 6},
    {"TutorialFirst", 14},          // introduction page, then one page per screen ordinal
    {"TutorialSubjectFirst", 14},
};

// Offsets are first looked up as row numbers of their own, so these rows must hold declared ids:
// month 12 and the tutorial bit of the last screen page (13) are the largest.
const int kLargestOffset = 13;
const int kTutorialBits = 32;
const int kMaxRows = 32768;

// Words that make the game fetch data when they occur anywhere in a text (cash-transfer and job
// texts are searched for them); a text may only mention those its users can fill.
const char* const kTriggerWords[] = {"company_name", "player_name", "client", "reward_name", "vehicle_desc",
                                     "job_desc", "cargo_desc", "delivery_date", "payment_sum", "extra_costs",
                                     "contract_penalty", "cancel_fine"};

// The code joins these directly to a number or a place name, so they end with a blank.
const char* const kTrailingBlank[] = {"PickupCaption", "DeliveryCaption"};

const char* const kMarkers[] = {"TODO", "FIXME", "XXX", "TBD", "Lorem", "%CHECK_", "%BUTTON%"};

struct Allowed
{
    std::set<std::string> keys;
    std::vector<std::string> conversions;
};

int errors = 0;

void Fault(const std::string& where, const std::string& what)
{
    std::cerr << where << ": " << what << "\n";
    errors++;
}

std::vector<std::string> SplitWords(const std::string& s)
{
    std::vector<std::string> words;
    std::istringstream in(s);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

bool IsKeyChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Reads "Name<TAB>kind<TAB>keys"; keys are words, "%s"/"%d" entries are printf conversions in order.
bool ReadReplacements(const std::string& path, const std::set<std::string>& registry,
                      std::map<std::string, Allowed>& table)
{
    std::ifstream in(path);
    if (!in)
    {
        Fault(path, "cannot open");
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        number++;
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(number);
        const size_t tab1 = line.find('\t');
        const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos)
        {
            Fault(where, "expected a name, a kind and the replacements, separated by tabs");
            continue;
        }
        const std::string name = line.substr(0, tab1);
        if (!registry.count(name)) Fault(where, "'" + name + "' is not a declared string id");
        if (table.count(name)) Fault(where, "'" + name + "' is listed twice");
        Allowed& allowed = table[name];
        for (const std::string& word : SplitWords(line.substr(tab2 + 1)))
        {
            if (word == "-") continue;
            if (word[0] == '%')
                allowed.conversions.push_back(word);
            else if (std::all_of(word.begin(), word.end(), IsKeyChar))
                allowed.keys.insert(word);
            else
                Fault(where, "bad replacement key '" + word + "'");
        }
    }
    return true;
}

// The printf conversions of a text in order ("%%" is a literal percent sign and not listed).
std::vector<std::string> Conversions(const std::string& text)
{
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); i++)
    {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        if (j < text.size() && text[j] == '%') { i = j; continue; }
        while (j < text.size() && std::string("-+ #0123456789.l").find(text[j]) != std::string::npos) j++;
        if (j < text.size() && std::string("sdiufgxXceEGpn").find(text[j]) != std::string::npos)
        {
            found.push_back(std::string("%") + text[j]);
            i = j;
        }
    }
    return found;
}

// Typography of a German text: a unit or sign after a number stands behind a non-breaking space,
// quotes are German ones („…“) and a numeric range takes an en dash.
const char* const kUnits[] = {"t", "l", "km", "km/h", "€", "%", "%%"};
const std::string kQuoteOpen = "„";
const std::string kQuoteClose = "“";

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t i = text.find(what); i != std::string::npos; i = text.find(what, i + what.size())) n++;
    return n;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void CheckTypography(const std::string& where, const std::string& text)
{
    for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
    {
        const size_t end = text.find_first_of(" \t,.;:!?()\\\"", i + 1);
        const std::string token = text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        if (std::find(std::begin(kUnits), std::end(kUnits), token) != std::end(kUnits))
            Fault(where, "has a plain blank before '" + token + "'; a unit or sign takes a non-breaking space (U+00A0)");
    }
    if (text.find('"') != std::string::npos)
        Fault(where, "holds a straight quote '\"'; German texts quote with „…“");
    if (Count(text, kQuoteOpen) != Count(text, kQuoteClose))
        Fault(where, "opens and closes a different number of quotes „…“");
    for (size_t i = text.find('-'); i != std::string::npos; i = text.find('-', i + 1))
    {
        const bool numberBefore = i > 0 && (IsDigit(text[i - 1]) || text[i - 1] == '}' ||
                                            (text[i - 1] == '.' && i > 1 && IsDigit(text[i - 2])));
        const bool numberAfter = i + 1 < text.size() && (IsDigit(text[i + 1]) || text.compare(i + 1, 2, "${") == 0);
        if (numberBefore && numberAfter)
            Fault(where, "has a hyphen in a numeric range; a range takes an en dash (–)");
    }
}

void CheckText(const std::string& name, const std::string& text, const Allowed& allowed, bool isFormat)
{
    const std::string where = "text of " + name;
    if (text.find_first_not_of(" \t") == std::string::npos) Fault(where, "is empty");
    const bool trailingBlank = std::find(std::begin(kTrailingBlank), std::end(kTrailingBlank), name) !=
                               std::end(kTrailingBlank);
    if (!text.empty() && text.front() == ' ') Fault(where, "begins with a blank");
    if (!text.empty() && (text.back() == ' ') != trailingBlank)
        Fault(where, trailingBlank ? "must end with a blank" : "ends with a blank");
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        {
            Fault(where, "holds a control character");
            break;
        }
    for (size_t i = text.find('\\'); i != std::string::npos; i = text.find('\\', i + 2))
        if (i + 1 >= text.size() || (text[i + 1] != 'n' && text[i + 1] != 't'))
            Fault(where, "holds a backslash that is not \\n or \\t");
    if (text.find('[') != std::string::npos)
        Fault(where, "holds '[', which the GUI reads as the start of a markup tag");
    for (const char* marker : kMarkers)
        if (text.find(marker) != std::string::npos) Fault(where, std::string("holds '") + marker + "'");
    CheckTypography(where, text);

    for (size_t i = text.find("${"); i != std::string::npos; i = text.find("${", i + 2))
    {
        const size_t end = text.find('}', i + 2);
        const std::string key = end == std::string::npos ? std::string() : text.substr(i + 2, end - i - 2);
        if (end == std::string::npos || key.empty() || !std::all_of(key.begin(), key.end(), IsKeyChar))
            Fault(where, "has a malformed placeholder at column " + std::to_string(i + 1));
        else if (!allowed.keys.count(key))
            Fault(where, "uses ${" + key + "}, which its users do not provide");
    }
    for (const char* word : kTriggerWords)
        if (text.find(word) != std::string::npos && !allowed.keys.count(word))
            Fault(where, std::string("mentions '") + word + "', which makes the game look up data it lacks here");

    if (isFormat)
    {
        if (Conversions(text) != allowed.conversions)
        {
            std::string wanted;
            for (const std::string& c : allowed.conversions) wanted += " " + c;
            Fault(where, "is a printf format and must hold exactly the conversions" + wanted);
        }
    }
}

// The texts of the constant game data that the player reads, by table and column.
const struct
{
    const char* table;
    const char* column;
} kDataTexts[] = {
    {"Cargo", "CargoDesc"}, {"Rewards", "Name"},    {"Rewards", "Desc"},      {"Rewards", "Subject"},
    {"Rewards", "Message"}, {"Regions", "Name"},    {"Countries", "Name"},    {"Clients", "Name"},
    {"Cities", "Name"},
};

// The typography of the data texts in the constant database.
int CheckDataTexts(const std::string& dbPath)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        Fault(dbPath, std::string("cannot open: ") + sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    int checked = 0;
    for (const auto& column : kDataTexts)
    {
        const std::string sql = std::string("SELECT Id, \"") + column.column + "\" FROM " + column.table + ";";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        {
            Fault(dbPath, std::string("cannot read ") + column.table + "." + column.column + ": " + sqlite3_errmsg(db));
            sqlite3_finalize(statement);
            continue;
        }
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            const unsigned char* text = sqlite3_column_text(statement, 1);
            CheckTypography(std::string(column.table) + " " + std::to_string(sqlite3_column_int(statement, 0)) + " " +
                                column.column,
                            text ? reinterpret_cast<const char*>(text) : "");
            checked++;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    if (errors > 0)
    {
        std::cerr << errors << " fault(s) in " << dbPath << "\n";
        return 1;
    }
    std::cout << dbPath << ": " << checked << " data texts are in order\n";
    return 0;
}

}

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--data") return CheckDataTexts(argv[2]);
    if (argc != 3)
    {
        std::cerr << "usage: stringcheck STRINGS.db REPLACEMENTS.tsv\n       stringcheck --data CONST.db\n";
        return 2;
    }
    const std::string dbPath = argv[1];
    const std::string replacementsPath = argv[2];

    const std::vector<std::string> registry(std::begin(kRegistry), std::end(kRegistry));
    const std::set<std::string> registered(registry.begin(), registry.end());
    if (registered.size() != registry.size()) Fault("registry", "declares a name twice");
    std::map<std::string, size_t> declaredAt;
    for (size_t i = 0; i < registry.size(); i++) declaredAt.emplace(registry[i], i);

    std::map<std::string, Allowed> replacements;
    ReadReplacements(replacementsPath, registered, replacements);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        Fault(dbPath, std::string("cannot open: ") + sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }

    std::vector<std::string> columns;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA table_info(StringsDE);", -1, &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        columns.push_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    sqlite3_finalize(statement);
    if (columns != std::vector<std::string>{"Id", "Name", "Text"})
    {
        Fault(dbPath, "needs the table StringsDE with the columns Id, Name and Text");
        sqlite3_close(db);
        return 1;
    }

    std::vector<std::string> names;
    std::vector<std::string> texts;
    sqlite3_prepare_v2(db, "SELECT Name, Text FROM StringsDE ORDER BY Id;", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        const unsigned char* name = sqlite3_column_text(statement, 0);
        const unsigned char* text = sqlite3_column_text(statement, 1);
        names.push_back(name ? reinterpret_cast<const char*>(name) : "");
        texts.push_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);

    // Rows: each declared id once, nothing else, and few enough for the 16-bit numbers.
    if (static_cast<int>(names.size()) >= kMaxRows) Fault(dbPath, "has too many rows for 16-bit string numbers");
    std::map<std::string, int> rowOf;
    for (size_t r = 0; r < names.size(); r++)
    {
        const std::string where = "row " + std::to_string(r) + " (" + names[r] + ")";
        if (!registered.count(names[r])) Fault(where, "is not a declared string id");
        if (!rowOf.emplace(names[r], static_cast<int>(r)).second) Fault(where, "repeats a name; the game uses the first");
    }
    for (const std::string& name : registry)
        if (!rowOf.count(name)) Fault(name, "has no row");
    if (names.size() != registry.size())
        Fault(dbPath, std::to_string(names.size()) + " rows for " + std::to_string(registry.size()) + " string ids");

    for (int r = 0; r <= kLargestOffset; r++)
        if (r >= static_cast<int>(names.size()) || !registered.count(names[r]))
            Fault("row " + std::to_string(r), "must hold a declared string id, since offsets are looked up as row numbers");

    for (const Family& family : kFamilies)
    {
        const auto first = declaredAt.find(family.first);
        if (first == declaredAt.end() || !rowOf.count(family.first)) continue;
        for (int i = 1; i < family.count; i++)
        {
            const std::string& member = registry[first->second + i];
            const auto row = rowOf.find(member);
            if (row != rowOf.end() && row->second != rowOf[family.first] + i)
                Fault(member, "must be in the row " + std::to_string(i) + " after " + family.first);
        }
    }
    if (rowOf.count("TutorialFirst") && rowOf.count("TutorialScreen51") &&
        rowOf["TutorialScreen51"] - rowOf["TutorialFirst"] >= kTutorialBits)
        Fault("TutorialScreen51", "lies too far after TutorialFirst for a tutorial bit");

    // Texts, with aliases checked against the text they stand for.
    const Allowed none;
    int checked = 0;
    for (size_t r = 0; r < names.size(); r++)
    {
        const std::string& name = names[r];
        std::string text = texts[r];
        if (text.compare(0, 3, "ID$") == 0)
        {
            const std::string target = text.substr(3);
            const auto row = rowOf.find(target);
            if (row == rowOf.end())
            {
                Fault("text of " + name, "is an alias of '" + target + "', which has no row");
                continue;
            }
            text = texts[row->second];
            if (text.compare(0, 3, "ID$") == 0)
            {
                Fault("text of " + name, "is an alias of the alias '" + target + "'");
                continue;
            }
        }
        const auto allowed = replacements.find(name);
        const bool isFormat = allowed != replacements.end() && !allowed->second.conversions.empty();
        CheckText(name, text, allowed == replacements.end() ? none : allowed->second, isFormat);
        checked++;
    }

    if (errors > 0)
    {
        std::cerr << errors << " fault(s) in " << dbPath << "\n";
        return 1;
    }
    std::cout << dbPath << ": " << checked << " texts for " << registry.size() << " string ids are in order\n";
    return 0;
}
