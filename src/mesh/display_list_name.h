#pragma once

// The name of one display list, owned: the list is deleted when its owner
// goes (an item of a layout that is closed or reloaded), so that live reloads
// do not pile up lists in the window's context. Deleting needs the context
// that made the list to be current; without any current context (the
// headless modes, which compile none) nothing is done. Moving hands the name
// over; a copy starts without a list.
class DisplayListName {
public:
    DisplayListName() = default;
    DisplayListName(const DisplayListName&) {}
    DisplayListName& operator=(const DisplayListName& other)
    {
        if (this != &other)
            release();
        return *this;
    }
    DisplayListName(DisplayListName&& other) noexcept : value(other.value) { other.value = 0; }
    DisplayListName& operator=(DisplayListName&& other) noexcept;
    ~DisplayListName() { release(); }

    unsigned name() const { return value; }
    operator unsigned() const { return value; }
    // Deletes the list now, if there is one.
    void release();

private:
    friend bool prepareDisplayList(DisplayListName& list);
    unsigned value = 0;
};
