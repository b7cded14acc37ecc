// Checks that the built map images are complete: every tile of every level, the overview and
// the vehicle icon exist and decode with the sizes the map view expects, and every road shield has
// its picture.
#pragma once

#include <string>
#include <vector>

namespace MapBuild {

class ImageCheck {
public:
    /// Checks the images in the folder; false when any is missing or wrong (see Problems()).
    bool Run(const std::string& folder);

    const std::vector<std::string>& Problems() const { return this->problems; }
    int Checked() const { return this->checked; }

private:
    void Jpeg(const std::string& path, int size);

    std::vector<std::string> problems;
    int checked = 0;
};

}  // namespace MapBuild
