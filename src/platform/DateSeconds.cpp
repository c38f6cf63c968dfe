#include "platform/DateSeconds.h"



namespace DateSeconds {
namespace {
// The count is of local wall-clock seconds: reading the local fields as if they were UTC
// keeps daylight-saving changes out of it.
const QDateTime& Origin()
{
    static const QDateTime origin(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    return origin;
}
}  // namespace

std::int64_t TotalSeconds(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    const QDateTime fields(local.date(), local.time(), Qt::UTC);
    return Origin().secsTo(fields);
}

QDateTime FromTotalSeconds(std::int64_t seconds)
{
    const QDateTime fields = Origin().addSecs(seconds);
    return QDateTime(fields.date(), fields.time());
}

}  // namespace DateSeconds
