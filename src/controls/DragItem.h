#pragma once

#include <QString>

// What a drag carries out of a control: its text.
class DragItem {
public:
    QString Text;
};
