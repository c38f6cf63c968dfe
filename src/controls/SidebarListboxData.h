#pragma once

#include <QColor>
#include <QMetaType>
#include <QVariant>
#include <memory>

class PictureZRQ;

// The record a sidebar list keeps for each of its rows: whether it is a section header, its
// picture, its kind (0 ordinary, 1 folder), the user's tag, its count box and its own text colour.
class SidebarListboxData {
public:
    SidebarListboxData(bool isHeader, std::shared_ptr<PictureZRQ> picture, int rowType, QVariant tag);

    bool RowIsHeader = false;
    std::shared_ptr<PictureZRQ> RowPicture;
    int RowType = 0;
    QVariant RowTag;
    bool RowShowCount = false;
    int RowCountBoxValue = 0;
    QColor RowTextColor = QColor(Qt::black);
    bool UseAltRowTextColor = false;
};

// The list keeps the record in its own per-row tag, which holds any value.
Q_DECLARE_METATYPE(std::shared_ptr<SidebarListboxData>)
