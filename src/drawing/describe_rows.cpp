/*
 * Joins the item title for the number with the kind text, such as " Circle".
 */
#include "drawing/describe_rows.h"

#include "base/xbase.h"

std::string describeTitle(int number, const std::string& kind)
{
    return itemTitle(number) + kind;
}
