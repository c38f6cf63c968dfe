#pragma once

#include "platform/MenuItem.h"

// The item kinds that belong in the application menu where a system has one.
class QuitMenuItem : public MenuItem {
public:
    QuitMenuItem() : MenuItem(Kind::Quit) {}
};

class PrefsMenuItem : public MenuItem {
public:
    PrefsMenuItem() : MenuItem(Kind::Prefs) {}
};

class AppleMenuItem : public MenuItem {
public:
    AppleMenuItem() : MenuItem(Kind::ApplicationMenu) {}
};
