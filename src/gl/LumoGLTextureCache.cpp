/*
 * Keeps shared picture and text textures in two maps; a lookup that finds nothing returns nullptr
 * or an empty list. Storing never checks the limit, so a caller that wants it kept has to ask
 * HasRoom first.
 */
#include "gl/LumoGLTextureCache.h"

#include "gl/LumoGLPicture.h"

void LumoGLTextureCache::SetLimit(int limit)
{
    limit_ = limit;
    if (limit >= 0 && limit < Count())
        Clear();
}

void LumoGLTextureCache::Clear()
{
    // Swapped out first, so that textures releasing their GL names see a consistent cache.
    auto pictures = std::move(pictures_);
    auto texts = std::move(texts_);
    // A moved-from map is valid but not certain to be empty, so both are cleared explicitly; the
    // locals then release the textures on return.
    pictures_.clear();
    texts_.clear();
}

std::shared_ptr<LumoGLPicture> LumoGLTextureCache::FindPicture(const PicturePtr& picture) const
{
    const auto entry = pictures_.find(picture);
    return entry == pictures_.end() ? nullptr : entry->second;
}

void LumoGLTextureCache::StorePicture(const PicturePtr& picture, std::shared_ptr<LumoGLPicture> texture)
{
    pictures_[picture] = std::move(texture);
}

void LumoGLTextureCache::RemovePicture(const PicturePtr& picture) { pictures_.erase(picture); }

std::shared_ptr<LumoGLStringTexture> LumoGLTextureCache::FindText(const QString& key, const QString& text) const
{
    const auto entry = texts_.find(key);
    if (entry == texts_.end())
        return nullptr;
    for (const auto& [stored, texture] : entry->second)
        if (stored == text)
            return texture;
    return nullptr;
}

void LumoGLTextureCache::AddText(const QString& key, const QString& text,
                                 std::shared_ptr<LumoGLStringTexture> texture)
{
    // Appends without looking for an equal text; FindText returns the first match, so an earlier
    // pair wins.
    texts_[key].emplace_back(text, std::move(texture));
}

LumoGLTextureCache::TextPairs LumoGLTextureCache::TextsUnder(const QString& key) const
{
    const auto entry = texts_.find(key);
    return entry == texts_.end() ? TextPairs{} : entry->second;
}
