/*
 * Builds the scale profiles: it holds the default dimensions, parses "name value value …" lines of
 * a configuration file in millimetres, and converts them to inches. loadProfiles puts the built-in
 * "N" profile into the map and then adds one profile for each valid line of the file.
 * programFolder finds the folder that file is looked up in.
 */
#include "base/scale_profile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

const std::vector<double> kDefaultMillimetres = {16.5, 2, 0.9, 9, 38, 59, 58, 72};

// Divides each value by 25.4 millimetres per inch. For example, 16.5 mm becomes about 0.65 in.
// Values past the eighth are converted too.
std::vector<double> toInches(const std::vector<double>& mm)
{
    std::vector<double> out;
    out.reserve(mm.size());
    for (double v : mm)
        out.push_back(v / 25.4);
    return out;
}

} // namespace

ScaleProfile::ScaleProfile() : name("default"), values(toInches(kDefaultMillimetres)) {}

// With fewer than eight values the given name is kept but the default dimensions are used. With
// more, the extra values are stored unread.
ScaleProfile::ScaleProfile(std::string profileName, const std::vector<double>& millimetres)
    : name(std::move(profileName)),
      values(millimetres.size() < 8 ? toInches(kDefaultMillimetres) : toInches(millimetres))
{
}

// The name is the text before the first blank or tab. The values are then read one after another
// until the line ends or a value does not convert. Whatever could be read before that point is
// kept.
bool parseProfileLine(const std::string& line, std::string& name, std::vector<double>& millimetres)
{
    if (line.empty() || line[0] == '#')
        return false;
    const std::string::size_type split = line.find_first_of(" \t");
    if (split == std::string::npos)
        return false;
    name = line.substr(0, split);
    millimetres.clear();
    const char* p = line.c_str() + split;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f')
            ++p;
        if (*p == '\0')
            break;
        char* end = nullptr;
        errno = 0;
        float v = std::strtof(p, &end);
        // Stops at text that is not a number, at an overflow to infinity, and at an infinite or
        // NaN value written out in the text.
        if (end == p || (errno == ERANGE && std::isinf(v)) || !std::isfinite(v))
            break;
        millimetres.push_back(static_cast<double>(v));
        p = end;
    }
    // A line with fewer than eight readable values is not a profile, so loadProfiles skips it.
    return millimetres.size() >= 8;
}

void loadProfiles(ProfileMap& profiles, const std::string& folder)
{
    // "N" is set before the file is read, so a file line named "N" replaces it. A later line with
    // a name already seen replaces the earlier one.
    profiles["N"] = ScaleProfile("N", {9, 1.8, 0.8, 4, 20, 30, 32, 41});
    if (folder.empty())
        return;
    std::ifstream in(folder + "RavloViewer.cfg");
    if (!in)
        return;
    std::string line;
    while (std::getline(in, line)) {
        // Drops the carriage return left by files with CR-LF line ends, so it is not read as part
        // of the last value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string name;
        std::vector<double> mm;
        if (parseProfileLine(line, name, mm))
            profiles[name] = ScaleProfile(name, mm);
    }
}

std::string programFolder()
{
    char buf[4096];
    // readlink does not add a terminating zero, so only the n bytes it reports are used.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    std::string path(buf, static_cast<std::size_t>(n));
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // Keeps the trailing '/'. loadProfiles relies on this, because it appends the file name
    // directly to the folder.
    return path.substr(0, slash + 1);
}
