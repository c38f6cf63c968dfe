#include "platform/PulseLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

// The system's library: found, every function of the table looked up, and the table the same
// for every caller.
TEST(PulseLibrary, TheSystemsLibraryOpensOnceWithEveryFunction)
{
    const PulseLibrary* library = PulseLibrary::System();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(PulseLibrary::System(), library);
    for (const void* function :
         {reinterpret_cast<const void*>(library->threaded_mainloop_new),
          reinterpret_cast<const void*>(library->threaded_mainloop_start),
          reinterpret_cast<const void*>(library->threaded_mainloop_lock),
          reinterpret_cast<const void*>(library->threaded_mainloop_unlock),
          reinterpret_cast<const void*>(library->threaded_mainloop_get_api),
          reinterpret_cast<const void*>(library->proplist_new), reinterpret_cast<const void*>(library->proplist_sets),
          reinterpret_cast<const void*>(library->proplist_free),
          reinterpret_cast<const void*>(library->context_new_with_proplist),
          reinterpret_cast<const void*>(library->context_connect),
          reinterpret_cast<const void*>(library->context_get_state),
          reinterpret_cast<const void*>(library->context_disconnect),
          reinterpret_cast<const void*>(library->context_unref),
          reinterpret_cast<const void*>(library->stream_new_with_proplist),
          reinterpret_cast<const void*>(library->stream_set_write_callback),
          reinterpret_cast<const void*>(library->stream_connect_playback),
          reinterpret_cast<const void*>(library->stream_get_state),
          reinterpret_cast<const void*>(library->stream_begin_write),
          reinterpret_cast<const void*>(library->stream_cancel_write),
          reinterpret_cast<const void*>(library->stream_write),
          reinterpret_cast<const void*>(library->stream_disconnect),
          reinterpret_cast<const void*>(library->stream_unref)})
        EXPECT_NE(function, nullptr);
}

// What is looked up is the library's own code: a property list made through the table holds
// what was set in it, and a main loop starts and takes its lock.
TEST(PulseLibrary, TheTablesFunctionsWork)
{
    const PulseLibrary* library = PulseLibrary::System();
    ASSERT_NE(library, nullptr);
    pa_proplist* properties = library->proplist_new();
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(library->proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Tolvane"), 0);
    EXPECT_LT(library->proplist_sets(properties, "", "no key"), 0);
    library->proplist_free(properties);

    pa_threaded_mainloop* loop = library->threaded_mainloop_new();
    ASSERT_NE(loop, nullptr);
    ASSERT_EQ(library->threaded_mainloop_start(loop), 0);
    library->threaded_mainloop_lock(loop);
    EXPECT_NE(library->threaded_mainloop_get_api(loop), nullptr);
    library->threaded_mainloop_unlock(loop);
}

// A file that is not there, or a library without the functions, gives no table: the sound
// output then runs without a server instead of calling into nothing.
TEST(PulseLibrary, NoTableWithoutTheLibrary)
{
    for (const char* fileName : {"libtolvane-no-such-library.so.0", "/nonexistent/libpulse.so.0", "libm.so.6"})
        EXPECT_EQ(PulseLibrary::Open(fileName), nullptr) << fileName;
}
