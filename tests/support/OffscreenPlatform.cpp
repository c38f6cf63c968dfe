// Linked into the test programs that need neither OpenGL nor a real window: they run on Qt's
// offscreen platform and so pass without a display.
const char* TestProgramPlatform()
{
    return "offscreen";
}
