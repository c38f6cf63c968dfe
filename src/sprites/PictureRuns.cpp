#include "sprites/PictureRuns.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

namespace {

// Larger pictures keep their rows unpacked: the collider's exact offsets need the runs below 2^16.
constexpr int kPackedLimit = 65536;

std::atomic<std::uint64_t> readings{0};

// What tells the pixels apart: a QImage's cache key changes whenever its pixels may have.
qint64 PixelsKey(const Picture& picture, bool fromMask)
{
    if (!fromMask)
        return picture.Image().cacheKey();
    const QImage* mask = picture.Mask();
    return mask ? mask->cacheKey() : 0;
}

struct Key {
    qint64 pixels;
    int width, height, threshold;
    bool alongRows;
    bool operator<(const Key& o) const
    {
        return std::tie(pixels, width, height, threshold, alongRows) <
               std::tie(o.pixels, o.width, o.height, o.threshold, o.alongRows);
    }
};

// Every picture's run sets, by the pixels they were read from. A set stays while its picture
// lives and shows those pixels, or while a collider holds it: a sprite that changes its look
// back and forth finds both looks' runs. Entries are looked over whenever the table has doubled
// since it was last swept.
class RunsTable {
public:
    std::shared_ptr<const PictureRuns> Find(const Key& key) const
    {
        const auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : found->second.runs;
    }

    void Keep(const Key& key, const PicturePtr& picture, bool fromMask, std::shared_ptr<const PictureRuns> runs)
    {
        entries_[key] = {picture, fromMask, std::move(runs)};
        if (entries_.size() < 2 * sweptSize_)
            return;
        std::erase_if(entries_, [](const auto& entry) { return entry.second.Stale(entry.first); });
        sweptSize_ = std::max<std::size_t>(entries_.size(), kFirstSweep);
    }

    std::mutex lock;

private:
    static constexpr std::size_t kFirstSweep = 64;

    struct Entry {
        std::weak_ptr<Picture> picture;
        bool fromMask;
        std::shared_ptr<const PictureRuns> runs;

        bool Stale(const Key& key) const
        {
            const PicturePtr alive = picture.lock();
            if (!alive)
                return true;
            // Pixels drawn over since: only their colliders still want the old runs.
            return runs.use_count() == 1 && PixelsKey(*alive, fromMask) != key.pixels;
        }
    };

    std::map<Key, Entry> entries_;
    std::size_t sweptSize_ = kFirstSweep;
};

RunsTable& Table()
{
    // Never destroyed: a collider may still ask while the program's statics go.
    static RunsTable* table = new RunsTable;
    return *table;
}

}  // namespace

std::shared_ptr<const PictureRuns> PictureRuns::Of(const PicturePtr& picture, bool fromMask, int width, int height,
                                                   int threshold, bool alongRows)
{
    const Key key{PixelsKey(*picture, fromMask), width, height, threshold, alongRows};
    RunsTable& table = Table();
    const std::lock_guard<std::mutex> hold(table.lock);
    if (std::shared_ptr<const PictureRuns> known = table.Find(key))
        return known;
    // Looked at as it is: the picture's own Mask() would give it one.
    const QImage* mask = std::as_const(*picture).Mask();
    const QImage none;
    auto made = std::make_shared<const PictureRuns>(fromMask ? (mask ? *mask : none) : picture->Image(),
                                                    width, height, threshold, alongRows);
    table.Keep(key, picture, fromMask, made);
    return made;
}

std::uint64_t PictureRuns::Readings()
{
    return readings.load();
}

PictureRuns::PictureRuns(const QImage& source, int width, int height, int threshold, bool alongRows)
{
    ++readings;
    const QImage pixels = source.isNull() || source.format() == QImage::Format_ARGB32 ||
                                  source.format() == QImage::Format_RGB32
                              ? source
                              : source.convertToFormat(QImage::Format_ARGB32);
    const int readWidth = std::min(pixels.width(), width);
    const int readHeight = std::min(pixels.height(), height);
    const int lines = alongRows ? readHeight : readWidth;
    const int length = alongRows ? readWidth : readHeight;
    const auto solidAt = [&](int x, int y) {
        const QRgb p = reinterpret_cast<const QRgb*>(pixels.constScanLine(y))[x];
        return !(qRed(p) >= threshold && qGreen(p) >= threshold && qBlue(p) >= threshold);
    };
    for (int i = 0; i < lines; ++i) {
        bool inRun = false;
        int start = 0;
        // One step past the end closes a run still open there.
        for (int j = 0; j <= length; ++j) {
            const bool solid = j < length && (alongRows ? solidAt(j, i) : solidAt(i, j));
            if (solid && !inRun) {
                start = j;
                inRun = true;
            } else if (!solid && inRun) {
                if (alongRows)
                    runs_.push_back({double(start), double(i), double(j - 1), double(i)});
                else
                    runs_.push_back({double(i), double(start), double(i), double(j - 1)});
                inRun = false;
            }
        }
    }
    const double cx = double(width) / 2;
    const double cy = double(height) / 2;
    for (const Segment& s : runs_) {
        largestDistanceSquared_ =
            std::max(largestDistanceSquared_, (s.x1 - cx) * (s.x1 - cx) + (s.y1 - cy) * (s.y1 - cy));
        largestDistanceSquared_ =
            std::max(largestDistanceSquared_, (s.x2 - cx) * (s.x2 - cx) + (s.y2 - cy) * (s.y2 - cy));
    }
    if (alongRows && width < kPackedLimit && height < kPackedLimit) {
        std::vector<PackedRowMask::Run> packed;
        packed.reserve(runs_.size());
        for (const Segment& s : runs_)
            packed.push_back({int(s.y1), int(s.x1), int(s.x2)});
        mask_ = PackedRowMask(width, height, packed);
    }
}
