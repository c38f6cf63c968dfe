#pragma once

#include "platform/MenuBar.h"

// The program's one menu bar: File, Edit, View, Window and Help. Every item is known by name;
// handlers are bound to names and code reaches items through the accessors in MenuItems.h.
class menuMain : public MenuBar {
    Q_OBJECT
public:
    menuMain();

    // Each builds one menu: File, Edit, View, Window, Help.
    void Untitled0();
    void Untitled1();
    void Untitled3();
    void Untitled4();
    void Untitled5();
};

// The one instance, created on first use and kept until the program ends. The accessor bears
// the class's name, so elsewhere the type is spelt "class menuMain".
class menuMain* menuMain();
