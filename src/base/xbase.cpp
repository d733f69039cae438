/*
 * Formats an item's title: the letter T followed by its number.
 */
#include "base/xbase.h"

std::string itemTitle(int number)
{
    return "T" + std::to_string(number);
}
