// stringsdb: builds the strings database (one table of Id, Name, Text) from a readable TSV source.
//
// Usage: stringsdb SOURCE.tsv TABLE OUTPUT.db
// Each source line is a string id's name, one tab and its text; blank lines and lines that begin
// with '#' are comments. Rows are numbered from 0 in file order, which is the order the game
// reads them in. The database is written beside OUTPUT and renamed into place only when complete,
// so a failed build never leaves a half-written file behind.

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{

// One accepted source line. Its position in the vector becomes the row's Id, so nothing else
// records the order.
struct Row
{
    std::string name;
    std::string text;
};

// Walks the string one character at a time. The lead byte tells how many continuation bytes
// follow, and those supply 6 bits each. For example, C3 A9 decodes to 0xE9 and passes. C1 A9
// decodes to 0x69, which is below 0x80, so it is rejected as overlong.
bool IsValidUtf8(const std::string& s)
{
    size_t i = 0;
    while (i < s.size())
    {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int more = 0;
        unsigned int code = 0;
        // ASCII bytes stand alone and need no further checks.
        if (c < 0x80) { i++; continue; }
        else if ((c & 0xE0) == 0xC0) { more = 1; code = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { more = 2; code = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { more = 3; code = c & 0x07; }
        else return false;
        // The sequence needs bytes i+1 through i+more, so a sequence cut off at the end of the
        // line fails here.
        if (i + more >= s.size()) return false;
        for (int k = 1; k <= more; k++)
        {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((more == 1 && code < 0x80) || (more == 2 && code < 0x800) || (more == 3 && code < 0x10000) ||
            (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += more + 1;
    }
    return true;
}

// Allows 1 to 28 ASCII letters, digits or underscores. The table name is checked with this too
// before it is spliced between double quotes into SQL, so no quote can reach the statement.
bool IsValidName(const std::string& name)
{
    if (name.empty() || name.size() > 28) return false;
    for (char c : name)
    {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Reads the source; reports every malformed line and returns false if there was one.
bool ReadSource(const std::string& path, std::vector<Row>& rows)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::cerr << path << ": cannot open\n";
        return false;
    }
    bool ok = true;
    std::string line;
    int number = 0;
    // The stream is opened in binary mode, so a '\r' before '\n' stays in the line. If it lands in
    // the text, the control-character check below reports it.
    while (std::getline(in, line))
    {
        number++;
        // Marks the whole read as failed but lets the loop go on, so one run reports every bad
        // line with its line number.
        auto fail = [&](const std::string& what) {
            std::cerr << path << ":" << number << ": " << what << "\n";
            ok = false;
        };
        if (line.empty() || line[0] == '#') continue;
        if (!IsValidUtf8(line)) { fail("not valid UTF-8"); continue; }
        // Only the first tab separates name from text. A second tab remains in the text and is
        // caught below as a control character (0x09).
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) { fail("expected a name, a tab and a text"); continue; }
        Row row{line.substr(0, tab), line.substr(tab + 1)};
        if (!IsValidName(row.name)) { fail("invalid string id name '" + row.name + "'"); continue; }
        bool control = false;
        for (char c : row.text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) control = true;
        if (control) { fail("control character (or a second tab) in the text of " + row.name); continue; }
        rows.push_back(std::move(row));
    }
    return ok;
}

// The error text is allocated by sqlite3_exec and must be released with sqlite3_free.
bool Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
    {
        std::cerr << "sqlite: " << (error ? error : "unknown error") << "\n";
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool WriteDatabase(const std::string& path, const std::string& table, const std::vector<Row>& rows)
{
    // Clears any leftover file first, so CREATE TABLE never meets a table that already exists.
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        std::cerr << path << ": " << sqlite3_errmsg(db) << "\n";
        sqlite3_close(db);
        return false;
    }
    const std::string create =
        "CREATE TABLE \"" + table + "\" (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL, Text TEXT NOT NULL);";
    const std::string insert = "INSERT INTO \"" + table + "\" (Id, Name, Text) VALUES (?, ?, ?);";
    // All rows go into one transaction. If any step fails, COMMIT is skipped and main deletes the
    // temporary file.
    bool ok = Exec(db, "BEGIN;") && Exec(db, create.c_str());
    sqlite3_stmt* statement = nullptr;
    if (ok && sqlite3_prepare_v2(db, insert.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    {
        std::cerr << "sqlite: " << sqlite3_errmsg(db) << "\n";
        ok = false;
    }
    for (size_t i = 0; ok && i < rows.size(); i++)
    {
        // Id is the zero-based index in the source, so row 0 is the first non-comment line.
        sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(i));
        // SQLITE_TRANSIENT makes SQLite take its own copy of the strings.
        sqlite3_bind_text(statement, 2, rows[i].name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 3, rows[i].text.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) != SQLITE_DONE)
        {
            std::cerr << "sqlite: " << sqlite3_errmsg(db) << "\n";
            ok = false;
        }
        // Resetting lets the same prepared statement run again for the next row. The next
        // iteration's binds replace the old values.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    ok = ok && Exec(db, "COMMIT;");
    sqlite3_close(db);
    return ok;
}

}

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: stringsdb SOURCE.tsv TABLE OUTPUT.db\n";
        return 2;
    }
    const std::string source = argv[1];
    const std::string table = argv[2];
    const std::string output = argv[3];
    if (!IsValidName(table))
    {
        std::cerr << "invalid table name '" << table << "'\n";
        return 2;
    }
    std::vector<Row> rows;
    if (!ReadSource(source, rows)) return 1;
    // Ids run from 0 to rows-1, so at most 32768 rows fit into a signed 16-bit number. Here 32768
    // rows already fail.
    if (rows.size() >= 32768)
    {
        std::cerr << source << ": " << rows.size() << " rows; the game numbers rows in 16 bits (at most 32767)\n";
        return 1;
    }
    // The database is built under a separate name, so OUTPUT is replaced only by a complete file.
    const std::string temporary = output + ".tmp";
    if (!WriteDatabase(temporary, table, rows))
    {
        std::remove(temporary.c_str());
        return 1;
    }
    // If the rename fails, any earlier OUTPUT stays untouched and only the temporary file is
    // removed.
    if (std::rename(temporary.c_str(), output.c_str()) != 0)
    {
        std::perror(output.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    std::cout << output << ": " << rows.size() << " texts in " << table << "\n";
    return 0;
}
