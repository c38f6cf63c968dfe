#pragma once

class BookmarkApi;
class FilePanel;

// What the file code uses of the system: its open and save panels and its security-scoped
// bookmarks. Tests install panels that answer in the user's place and bookmark fakes.
struct FileServices {
    // nullptr: the program's own file dialogs.
    FilePanel* Panels = nullptr;
    // nullptr: the system's bookmarks (none on Linux).
    BookmarkApi* Bookmarks = nullptr;

    static void Install(const FileServices& services);
    // Every member back to its default.
    static void Reset();
    // A copy of the installed set.
    static FileServices Installed();
};
