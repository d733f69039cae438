/*
 * Reads one track end from its body line and fills its embankment and rail sizes from a scale
 * profile. The constructor first checks the line with isEndLine, then reads fields in order: a
 * connection number only for "T", then x, y, angle and an optional height option.
 */
#include "base/end_point.h"

#include "base/scale_profile.h"
#include "base/tokenizer.h"

bool isEndLine(std::string_view line)
{
    if (line.empty() || (line[0] != 'T' && line[0] != 'E'))
        return false;
    std::size_t i = 1;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    // Digits may follow the tag, but any other character ends the check, so "T12" passes while
    // "ENDX" stops at N and fails.
    return i == line.size() || line[i] == ' ' || line[i] == '\t';
}

EndPoint::EndPoint(std::string_view endLine) : line(endLine)
{
    LineTokenizer tok(endLine);
    const TokenViews t = tok.splitViews(" \t");
    if (t.empty() || !isEndLine(endLine))
        return;
    std::size_t i = 1;
    if (t[0][0] == 'T')
        connection = parseInt(tokenAt(t, i++));
    else
        connection = -1;
    position.x = parseFloat(tokenAt(t, i++));
    position.y = parseFloat(tokenAt(t, i++));
    angle = static_cast<float>(parseFloat(tokenAt(t, i++)));
    if (i >= t.size())
        return;
    const int kind = parseInt(t[i++]);
    // A height option cut short before its height gives the end no height.
    i += 2;
    if (kind != 9 || i >= t.size())
        return;
    position.z = parseFloat(t[i]);
    elevationDefined = true;
    elevationGiven = true;
}

void EndPoint::applyProfile(const ScaleProfile& p)
{
    halfTopWidth = p.embankmentTopWidth() / 2;
    embankmentHeight = p.embankmentHeight();
    halfBottomWidth = p.embankmentBottomWidth() / 2;
    railHeight = p.railHeight();
    railWidth = p.railWidth();
    gauge = p.gauge();
}
