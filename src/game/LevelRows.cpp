#include "game/LevelRows.h"

#include <cstdint>
#include <cstring>

namespace {

// The number of '*' in the bytes, eight bytes at a time; -1 when a byte is not ASCII (such a
// layout is split to be counted: its count is that of the converted text).
qsizetype AsciiStars(const QByteArray& layout)
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kStars = 0x2A2A2A2A2A2A2A2AULL;
    const char* bytes = layout.constData();
    const qsizetype size = layout.size();
    std::uint64_t seen = 0;
    qsizetype stars = 0;
    qsizetype at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        seen |= word;
        // The top bit of each byte that equals '*', and of no other byte; the bits are summed
        // by a multiplication into the top byte (the processors this is built for may lack a
        // population count instruction).
        const std::uint64_t diff = word ^ kStars;
        const std::uint64_t hits = ~(((diff & kLow7) + kLow7) | diff | kLow7);
        stars += qsizetype(((hits >> 7) * 0x0101010101010101ULL) >> 56);
    }
    for (; at < size; ++at) {
        seen |= static_cast<unsigned char>(bytes[at]);
        stars += bytes[at] == '*' ? 1 : 0;
    }
    return (seen & ~kLow7) == 0 ? stars : -1;
}

// The rows of a layout, split at "*". Rather than a text of its own each, the rows of a level
// share the level's converted text, each seeing its own stretch, ended by a NUL written over
// the "*" after it. The shared text counts one owner per row, so that a row written to is
// copied first as any shared text is, and the text goes with the last row.
QStringList Split(const QByteArray& layout)
{
    QString whole = QString::fromUtf8(layout);
    QString::DataPointer& all = whole.data_ptr();
    // An empty layout (one empty row) or a text that is not this one's alone goes the plain way.
    if (whole.isEmpty() || !all.d_ptr() || all->isShared())
        return whole.split(u'*');
    QStringList rows;
    char16_t* const text = all.data();
    const qsizetype size = all.size;
    for (qsizetype start = 0; start <= size;) {
        const qsizetype star = QStringView(text + start, size - start).indexOf(u'*');
        const qsizetype end = star < 0 ? size : start + star;
        text[end] = u'\0';
        rows.append(QString(QString::DataPointer(all.d_ptr(), text + start, end - start)));
        start = end + 1;
    }
    // The rows just made and whole itself, which lets go of its share on leaving.
    all.d_ptr()->ref_.storeRelaxed(int(rows.size()) + 1);
    return rows;
}

}  // namespace

LevelRows LevelRows::FromLayout(const QByteArray& layout)
{
    LevelRows rows;
    rows.layout_ = layout;
    rows.pending_ = true;
    return rows;
}

qsizetype LevelRows::size() const
{
    if (!pending_)
        return rows_.size();
    if (pendingCount_ < 0) {
        const qsizetype stars = layout_.isEmpty() ? 0 : AsciiStars(layout_);
        if (stars < 0)
            return List().size();
        pendingCount_ = stars + 1;
    }
    return pendingCount_;
}

bool LevelRows::MoreThan(qsizetype count) const
{
    // A row takes at least its "*", the last one nothing: n bytes hold at most n + 1 rows, and
    // UTF-8 that converts gives no more characters than it has bytes.
    if (pending_ && layout_.size() + 1 <= count)
        return false;
    return size() > count;
}

void LevelRows::Make() const
{
    rows_ = Split(layout_);
    layout_ = QByteArray();
    pending_ = false;
    pendingCount_ = -1;
}

void LevelRows::clear()
{
    rows_.clear();
    layout_ = QByteArray();
    pending_ = false;
    pendingCount_ = -1;
}
