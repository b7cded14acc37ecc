// Writes "map/map.svg" in the subset of SVG the road-network loader reads, and the city table.
#include "networkwriter.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace MapBuild {

namespace {

std::string Number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string XmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Writes through a temporary file so that a failed run never leaves a half file that a
// later build step would take as up to date.
bool Commit(const std::string& path, const std::string& text, std::string& error)
{
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            error = temporary + ": cannot write";
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot replace";
        return false;
    }
    return true;
}

}  // namespace

bool NetworkWriter::WriteSvg(const std::string& path, std::string& error) const
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9216\" height=\"9216\" viewBox=\"0 0 9216 9216\">\n"
        << "<g id=\"ROADS\" fill=\"none\" stroke=\"#c03000\" stroke-width=\"4\">\n";
    // The loader cuts the id at '#' and turns '_' into blanks, so "A_7#3" names the road "A 7".
    std::map<std::string, int> counts;
    for (const Section& section : this->source.sections) {
        std::string id = section.road;
        for (char& c : id) {
            if (c == ' ') {
                c = '_';
            }
        }
        id += "#" + std::to_string(++counts[section.road]);
        out << "<path id=\"" << XmlEscaped(id) << "\" d=\"";
        for (size_t i = 0; i < section.points.size(); ++i) {
            out << (i == 0 ? 'M' : 'L') << Number(section.points[i].x) << ',' << Number(section.points[i].y);
        }
        out << "\"/>\n";
    }
    out << "</g>\n<g id=\"CITIES\" fill=\"#000000\">\n";
    for (const City& city : this->source.cities) {
        out << "<circle id=\"" << XmlEscaped(city.key) << "\" cx=\"" << Number(city.pos.x) << "\" cy=\""
            << Number(city.pos.y) << "\" r=\"10\"><title>" << XmlEscaped(city.name) << "</title></circle>\n";
    }
    out << "</g>\n</svg>\n";
    return Commit(path, out.str(), error);
}

bool NetworkWriter::WriteCities(const std::string& path, std::string& error) const
{
    std::ostringstream out;
    out << "Id\tName\tCountryCode\tPosX\tPosY\tDisplayPriority\n";
    int id = 0;
    for (const City& city : this->source.cities) {
        out << ++id << '\t' << city.name << '\t' << city.country << '\t' << Number(city.pos.x) << '\t'
            << Number(city.pos.y) << '\t' << city.priority << '\n';
    }
    return Commit(path, out.str(), error);
}

}  // namespace MapBuild
