#pragma once

namespace velarin {

// Shows the hourglass pointer for its lifetime, however the scope is left.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace velarin
