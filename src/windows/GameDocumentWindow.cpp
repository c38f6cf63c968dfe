/*
 * Keeps one replaceable maker in a function-local static; MakeNew returns nullptr while it is
 * empty.
 */
#include "windows/GameDocumentWindow.h"

namespace {

GameWindowMaker& Maker()
{
    static GameWindowMaker maker;
    return maker;
}

}  // namespace

void GameDocumentWindow::SetMaker(GameWindowMaker maker)
{
    Maker() = std::move(maker);
}

GameDocumentWindow* GameDocumentWindow::MakeNew()
{
    return Maker() ? Maker()() : nullptr;
}
