/*
 * Loads the PulseAudio client library at run time and fills a table of function pointers from it.
 * System hands out one table for the whole process, obtained through Open; Open loads the file and
 * has Resolve look up the functions. A table is returned only when every lookup succeeded, so
 * callers test the returned pointer for null and not the single functions.
 */
#include "platform/PulseLibrary.h"

#include <dlfcn.h>

namespace {

// The library's stable name, as its development link names it.
constexpr const char* kSystemFileName = "libpulse.so.0";

// The pointer's type comes from the member passed in, which takes it from the library's header;
// dlsym matches the name alone and cannot check the signature.
template <typename Function>
bool Find(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

}  // namespace

// The static is initialised once even when several threads arrive together. A failed open is
// remembered as well, so a null result is not tried again. release() gives up ownership, so no
// destructor unloads the library at exit.
const PulseLibrary* PulseLibrary::System()
{
    // Opened once and kept: the output's threads use it to the end of the process.
    static const PulseLibrary* const library = Open(kSystemFileName).release();
    return library;
}

std::unique_ptr<PulseLibrary> PulseLibrary::Open(const char* fileName)
{
    // RTLD_NOW makes an unresolved function reference fail here rather than at a later call;
    // RTLD_LOCAL keeps the library's symbols out of the lookups of libraries loaded afterwards.
    void* handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    std::unique_ptr<PulseLibrary> library(new PulseLibrary(handle));
    // The object already owns the handle, so returning early here also closes the library.
    if (!library->Resolve())
        return nullptr;
    return library;
}

PulseLibrary::~PulseLibrary()
{
    if (handle_)
        ::dlclose(handle_);
}

bool PulseLibrary::Resolve()
{
    // The chain stops at the first missing name and leaves the later pointers null; Open then
    // discards the object.
    return Find(handle_, "pa_threaded_mainloop_new", threaded_mainloop_new) &&
           Find(handle_, "pa_threaded_mainloop_start", threaded_mainloop_start) &&
           Find(handle_, "pa_threaded_mainloop_lock", threaded_mainloop_lock) &&
           Find(handle_, "pa_threaded_mainloop_unlock", threaded_mainloop_unlock) &&
           Find(handle_, "pa_threaded_mainloop_get_api", threaded_mainloop_get_api) &&
           Find(handle_, "pa_proplist_new", proplist_new) && Find(handle_, "pa_proplist_sets", proplist_sets) &&
           Find(handle_, "pa_proplist_free", proplist_free) &&
           Find(handle_, "pa_context_new_with_proplist", context_new_with_proplist) &&
           Find(handle_, "pa_context_connect", context_connect) &&
           Find(handle_, "pa_context_get_state", context_get_state) &&
           Find(handle_, "pa_context_disconnect", context_disconnect) &&
           Find(handle_, "pa_context_unref", context_unref) &&
           Find(handle_, "pa_stream_new_with_proplist", stream_new_with_proplist) &&
           Find(handle_, "pa_stream_set_write_callback", stream_set_write_callback) &&
           Find(handle_, "pa_stream_connect_playback", stream_connect_playback) &&
           Find(handle_, "pa_stream_get_state", stream_get_state) &&
           Find(handle_, "pa_stream_begin_write", stream_begin_write) &&
           Find(handle_, "pa_stream_cancel_write", stream_cancel_write) &&
           Find(handle_, "pa_stream_write", stream_write) &&
           Find(handle_, "pa_stream_disconnect", stream_disconnect) &&
           Find(handle_, "pa_stream_unref", stream_unref);
}
