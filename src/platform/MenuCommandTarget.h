#pragma once

class MenuItem;

// A window or control that takes part in menu handling: it enables its items in every enabling
// pass and may handle a chosen item before the application does.
class MenuCommandTarget {
public:
    virtual ~MenuCommandTarget() = default;
    virtual void EnableMenuItems() {}
    // True when the command was handled here.
    virtual bool MenuCommand(const MenuItem& item) = 0;
};
