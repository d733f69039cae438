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
    return i == line.size() || line[i] == ' ' || line[i] == '\t';
}

EndPoint::EndPoint(std::string_view endLine, bool keepText)
{
    if (keepText)
        line = endLine;
    if (!isEndLine(endLine))
        return;
    FieldReader fields(endLine);
    fields.next(); // the letter
    connection = endLine[0] == 'T' ? parseInt(fields.next()) : -1;
    position.x = parseFloat(fields.next());
    position.y = parseFloat(fields.next());
    angle = static_cast<float>(parseFloat(fields.next()));
    std::string_view field;
    if (!fields.tryNext(field))
        return;
    const int kind = parseInt(field);
    // A height option cut short before its height gives the end no height.
    if (kind != 9 || !fields.tryNext(field) || !fields.tryNext(field) || !fields.tryNext(field))
        return;
    position.z = parseFloat(field);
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
