/*
 * Builds a row record by moving the picture and tag in; the count box and colour fields keep their
 * defaults.
 */
#include "controls/SidebarListboxData.h"

SidebarListboxData::SidebarListboxData(bool isHeader, std::shared_ptr<PictureZRQ> picture, int rowType,
                                       QVariant tag)
    : RowIsHeader(isHeader), RowPicture(std::move(picture)), RowType(rowType), RowTag(std::move(tag))
{
}
