#pragma once

#include "platform/Picture.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class LumoGLPicture;
class LumoGLStringTexture;

// The program-wide store of textures behind LumoGLGraphics' shared cache members: picture
// textures keyed by the Picture object itself (identity, not equality), text textures by a key
// string, several texts that make one key told apart by their stored text. The entry limit
// counts keys; a negative limit means none. There is no eviction.
class LumoGLTextureCache {
public:
    using TextPairs = std::vector<std::pair<QString, std::shared_ptr<LumoGLStringTexture>>>;

    // Entries held (one per key, pictures and texts alike).
    int Count() const { return int(pictures_.size() + texts_.size()); }
    int Limit() const { return limit_; }
    // Stores the limit; a limit of 0 or more below the present count empties the cache.
    void SetLimit(int limit);
    // Whether the limit allows a new entry (or a new text under an existing key).
    bool HasRoom() const { return limit_ < 0 || Count() < limit_; }

    void Clear();

    std::shared_ptr<LumoGLPicture> FindPicture(const PicturePtr& picture) const;
    bool HasPicture(const PicturePtr& picture) const { return pictures_.count(picture) != 0; }
    // Stores the texture under the picture, replacing what the picture had.
    void StorePicture(const PicturePtr& picture, std::shared_ptr<LumoGLPicture> texture);
    void RemovePicture(const PicturePtr& picture);

    // The texture stored for exactly this text under the key; nullptr when none.
    std::shared_ptr<LumoGLStringTexture> FindText(const QString& key, const QString& text) const;
    bool HasTextKey(const QString& key) const { return texts_.count(key) != 0; }
    void AddText(const QString& key, const QString& text, std::shared_ptr<LumoGLStringTexture> texture);
    // The pairs under a key (empty when none).
    TextPairs TextsUnder(const QString& key) const;

private:
    // The map holds the picture, so its address cannot be reused by another while it is a key.
    std::map<PicturePtr, std::shared_ptr<LumoGLPicture>> pictures_;
    std::map<QString, TextPairs> texts_;
    int limit_ = -1;
};
