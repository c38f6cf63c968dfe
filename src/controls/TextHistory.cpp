/*
 * The newest entry is the text now held, so undo needs two entries and restores the one before the
 * last.
 */
#include "controls/TextHistory.h"

#include <QScopedValueRollback>

void TextHistory::Reset(const QString& text)
{
    texts_ = QStringList{text};
}

void TextHistory::Changed(const QString& text)
{
    if (undoing_ || text.compare(lastSeen_, Qt::CaseInsensitive) == 0)
        return;
    texts_.append(text);
    if (limit_ != kNoLimit && texts_.size() > limit_)
        texts_.remove(0, texts_.size() - limit_);
}

void TextHistory::Undo(const std::function<void(const QString&)>& setText)
{
    if (!CanUndo())
        return;
    const QScopedValueRollback undoing(undoing_, true);
    // With "a", "ab", "abc" this sets "ab", and then "abc" is dropped.
    setText(texts_.at(texts_.size() - 2));
    texts_.removeLast();
}
