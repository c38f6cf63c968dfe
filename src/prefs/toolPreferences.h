#pragma once

#include "dialogs/Toolbar.h"

// The preferences window's toolbar; its page buttons are added when the window fills it.
class toolPreferences : public Toolbar {
    Q_OBJECT
public:
    explicit toolPreferences(QWidget* parent = nullptr) : Toolbar(parent) {}
};
