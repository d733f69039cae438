/*
 * Reads VRML 2.0 and X3D classic-encoding text by tokens rather than with a full parser. tokensOf
 * cuts the text into words and brackets, and faceSetsOf finds each IndexedFaceSet and hands its
 * token range to readFaceSet. readFaceSet keeps only the convex flag, the coordinate triples and
 * the faces of coordIndex. convexInItsPlane judges one polygon by the signed turns at its corners
 * about the Newell normal. concaveFacesNotDeclared joins the two and reports faces of more than
 * three corners that fail that check in sets still marked convex.
 */
#include "face_sets.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// The world's words, numbers and brackets; comments and strings left out.
std::vector<std::string> tokensOf(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '#') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '"') {
            // Starts just after the opening quote. A backslash skips the character after it, so an
            // escaped quote does not end the string, and the ++i below steps past the closing
            // quote.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            ++i;
        } else if (c == '{' || c == '}' || c == '[' || c == ']') {
            tokens.emplace_back(1, c);
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            ++i;
        } else {
            const std::size_t start = i;
            // A word stops at whitespace or at any character that starts another token or
            // separates values, so "IndexedFaceSet{" gives the two tokens "IndexedFaceSet" and
            // "{".
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) &&
                   std::string("{}[]#\",").find(text[i]) == std::string::npos)
                ++i;
            tokens.push_back(text.substr(start, i - start));
        }
    }
    return tokens;
}

// The index just past the bracket that closes the one at `open`.
std::size_t pastClosing(const std::vector<std::string>& t, std::size_t open)
{
    // Braces and square brackets share one depth count. When no bracket brings the count back to
    // zero, the end of the tokens is returned.
    int depth = 0;
    for (std::size_t i = open; i < t.size(); ++i) {
        if (t[i] == "{" || t[i] == "[")
            ++depth;
        else if ((t[i] == "}" || t[i] == "]") && --depth == 0)
            return i + 1;
    }
    return t.size();
}

// The numbers between the bracket at `open` and its closing one.
std::vector<double> numbersIn(const std::vector<std::string>& t, std::size_t open)
{
    std::vector<double> numbers;
    if (open >= t.size() || t[open] != "[")
        return numbers;
    // Reads up to the first "]". strtod gives 0 for a token that is not a number.
    for (std::size_t i = open + 1; i < t.size() && t[i] != "]"; ++i)
        numbers.push_back(std::strtod(t[i].c_str(), nullptr));
    return numbers;
}

FaceSet readFaceSet(const std::vector<std::string>& t, std::size_t open, std::size_t end)
{
    FaceSet set;
    for (std::size_t i = open + 1; i + 1 < end; ++i) {
        if (t[i] == "convex") {
            // Any value but FALSE, TRUE included, leaves the set convex.
            set.convex = t[i + 1] != "FALSE";
        } else if (t[i] == "coord" && i + 3 < end && t[i + 1] == "Coordinate" && t[i + 2] == "{" &&
                   t[i + 3] == "point") {
            const std::vector<double> n = numbersIn(t, i + 4);
            for (std::size_t k = 0; k + 2 < n.size(); k += 3)
                set.points.push_back({n[k], n[k + 1], n[k + 2]});
        } else if (t[i] == "coordIndex") {
            std::vector<int> face;
            for (const double index : numbersIn(t, i + 1)) {
                // Any negative index ends a face, and empty faces are dropped. For example, [ 0 1
                // 2 -1 -1 3 4 5 6 ] gives [0 1 2] and then, through the check after the loop, [3 4
                // 5 6] even though it has no closing -1.
                if (index < 0) {
                    if (!face.empty())
                        set.faces.push_back(face);
                    face.clear();
                } else {
                    face.push_back(static_cast<int>(index));
                }
            }
            if (!face.empty())
                set.faces.push_back(face);
        }
    }
    return set;
}

using Vec = std::array<double, 3>;

Vec minus(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double length(const Vec& a)
{
    return std::sqrt(dot(a, a));
}

} // namespace

std::vector<FaceSet> faceSetsOf(const std::string& world)
{
    const std::vector<std::string> t = tokensOf(world);
    std::vector<FaceSet> sets;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != "IndexedFaceSet" || t[i + 1] != "{")
            continue;
        const std::size_t end = pastClosing(t, i + 1);
        sets.push_back(readFaceSet(t, i + 1, end));
        // Resumes after the set's closing bracket (the loop's ++i takes the last step), so a face
        // set nested inside is not read a second time.
        i = end - 1;
    }
    return sets;
}

bool convexInItsPlane(const std::vector<Vec>& corners)
{
    // Corners without repeats (a point equal to the one before it adds no edge).
    std::vector<Vec> p;
    for (const Vec& c : corners)
        if (p.empty() || length(minus(c, p.back())) > 1e-9)
            p.push_back(c);
    // Drops trailing corners equal to the first, as when a face repeats its first index at the
    // end. After both passes no edge, the closing one included, has zero length, so every division
    // below is by a nonzero length.
    while (p.size() > 1 && length(minus(p.front(), p.back())) <= 1e-9)
        p.pop_back();
    // Three distinct corners make a triangle, which is always convex.
    if (p.size() < 4)
        return true;
    // The plane's normal by Newell's method.
    Vec normal{0, 0, 0};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec& a = p[i];
        const Vec& b = p[(i + 1) % p.size()];
        normal[0] += (a[1] - b[1]) * (a[2] + b[2]);
        normal[1] += (a[2] - b[2]) * (a[0] + b[0]);
        normal[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    const double n = length(normal);
    if (n <= 0)
        return true; // no area: nothing to fill
    normal = {normal[0] / n, normal[1] / n, normal[2] / n};
    int sign = 0;
    double turning = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec in = minus(p[i], p[(i + p.size() - 1) % p.size()]);
        const Vec out = minus(p[(i + 1) % p.size()], p[i]);
        // The sine is measured along the normal, so atan2 gives the signed turn from the incoming
        // edge to the outgoing edge within the plane.
        const double sine = dot(cross(in, out), normal) / (length(in) * length(out));
        const double cosine = dot(in, out) / (length(in) * length(out));
        const double angle = std::atan2(sine, cosine);
        if (std::abs(angle) < 1e-6)
            continue;
        const int s = angle > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
        turning += angle;
    }
    // A convex polygon turns exactly once round: a square turns π/2 four times, 2π in all. The
    // five-pointed star turns the same way at every corner, but by 4π/5 five times, 4π in all, so
    // it fails here.
    return std::abs(std::abs(turning) - 2 * std::numbers::pi) < 1e-3;
}

std::vector<std::string> concaveFacesNotDeclared(const std::string& world, std::size_t& facesSeen)
{
    std::vector<std::string> found;
    facesSeen = 0;
    const std::vector<FaceSet> sets = faceSetsOf(world);
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const FaceSet& set = sets[s];
        for (const std::vector<int>& face : set.faces) {
            ++facesSeen;
            // Every face counts as seen before any is skipped, including triangles and faces of
            // convex FALSE sets.
            if (face.size() <= 3 || !set.convex)
                continue;
            std::vector<Vec> corners;
            // Indices past the end of the point list are left out. face.size() in the message
            // counts the indices as written, repeats included.
            for (const int index : face)
                if (index < static_cast<int>(set.points.size()))
                    corners.push_back(set.points[static_cast<std::size_t>(index)]);
            if (!convexInItsPlane(corners))
                found.push_back("face set " + std::to_string(s) + ": a concave face of " +
                                std::to_string(face.size()) + " corners");
        }
    }
    return found;
}
