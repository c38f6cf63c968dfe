/*
 * Stores a recording in a binary file and reads it back in one fixed order: surface size, textures
 * with their pixels, then the frames of quads. A 64-bit count precedes each list. Values are
 * written as they lie in memory, with no header or version, so Save and Load must change together,
 * and a file suits only builds with the same layout and byte order.
 */
#include "DrawnQuads.h"

#include <cstdio>
#include <memory>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// T must be trivially copyable: a string or vector would store its pointers, not its contents.
template <typename T>
bool Put(std::FILE* f, const T& value)
{
    return std::fwrite(&value, sizeof value, 1, f) == 1;
}

template <typename T>
bool Take(std::FILE* f, T& value)
{
    return std::fread(&value, sizeof value, 1, f) == 1;
}

// Zero bytes succeed without a call, as an empty vector's data() may be null.
bool PutBytes(std::FILE* f, const void* data, std::size_t size)
{
    return size == 0 || std::fwrite(data, 1, size, f) == size;
}

bool TakeBytes(std::FILE* f, void* data, std::size_t size)
{
    return size == 0 || std::fread(data, 1, size, f) == size;
}

}  // namespace

std::size_t DrawnQuads::QuadCount() const
{
    std::size_t count = 0;
    for (const auto& frame : frames)
        count += frame.size();
    return count;
}

bool DrawnQuads::Save(const std::string& path) const
{
    File f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f)
        return false;
    bool ok = Put(f.get(), surfaceWidth) && Put(f.get(), surfaceHeight) && Put(f.get(), std::uint64_t(textures.size()));
    for (const Texture& t : textures) {
        // After the first failed write, ok short-circuits every later one.
        ok = ok && Put(f.get(), t.name) && Put(f.get(), t.width) && Put(f.get(), t.height) && Put(f.get(), t.format) &&
             Put(f.get(), t.mipmapped) && Put(f.get(), t.minFilter) && Put(f.get(), t.magFilter) &&
             Put(f.get(), t.wrapS) && Put(f.get(), t.wrapT) && Put(f.get(), std::uint64_t(t.pixels.size())) &&
             PutBytes(f.get(), t.pixels.data(), t.pixels.size());
    }
    ok = ok && Put(f.get(), std::uint64_t(frames.size()));
    for (const auto& frame : frames)
        ok = ok && Put(f.get(), std::uint64_t(frame.size())) &&
             PutBytes(f.get(), frame.data(), frame.size() * sizeof(Quad));
    return ok;
}

// On failure the fields read so far stay replaced, so the object is then neither the old recording
// nor the new.
bool DrawnQuads::Load(const std::string& path)
{
    File f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f)
        return false;
    std::uint64_t count = 0;
    if (!Take(f.get(), surfaceWidth) || !Take(f.get(), surfaceHeight) || !Take(f.get(), count))
        return false;
    textures.assign(count, {});
    for (Texture& t : textures) {
        std::uint64_t size = 0;
        if (!Take(f.get(), t.name) || !Take(f.get(), t.width) || !Take(f.get(), t.height) || !Take(f.get(), t.format) ||
            !Take(f.get(), t.mipmapped) || !Take(f.get(), t.minFilter) || !Take(f.get(), t.magFilter) ||
            !Take(f.get(), t.wrapS) || !Take(f.get(), t.wrapT) || !Take(f.get(), size) || size > (1u << 28))
            return false;
        t.pixels.resize(size);
        if (!TakeBytes(f.get(), t.pixels.data(), size))
            return false;
    }
    if (!Take(f.get(), count))
        return false;
    frames.assign(count, {});
    for (auto& frame : frames) {
        std::uint64_t size = 0;
        // The limit, 1,048,576, counts quads, not bytes, and is checked before resize so that a
        // damaged length cannot ask for a huge allocation.
        if (!Take(f.get(), size) || size > (1u << 20))
            return false;
        frame.resize(size);
        if (!TakeBytes(f.get(), frame.data(), size * sizeof(Quad)))
            return false;
    }
    return true;
}
