#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>

// A level's grid rows, top row first: a list of texts that a level read from a file makes only
// when they are first looked at. A level set holds a thousand levels of a hundred rows or more,
// and a game plays one level at a time: the rows of the others stay in their file's bytes
// until then. It reads and writes as a QStringList and converts to one; only the row count is
// known without making the rows. Like any value it is used from one thread at a time: making
// the rows on first use changes it even where it is only read.
class LevelRows {
public:
    using iterator = QStringList::iterator;
    using const_iterator = QStringList::const_iterator;
    using value_type = QString;

    LevelRows() = default;
    LevelRows(QStringList rows) : rows_(std::move(rows)) {}
    LevelRows(std::initializer_list<QString> rows) : rows_(rows) {}
    // The rows of a file's layout: its texts between "*", as UTF-8 (an empty layout is one
    // empty row).
    static LevelRows FromLayout(const QByteArray& layout);

    const QStringList& List() const;
    operator const QStringList&() const { return List(); }

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // Whether there are more rows than count; answered at once for a layout too short to hold
    // more, without counting.
    bool MoreThan(qsizetype count) const;
    const QString& at(qsizetype i) const { return List().at(i); }
    const QString& operator[](qsizetype i) const { return List()[i]; }
    QString& operator[](qsizetype i) { return Edit()[i]; }
    const QString& first() const { return List().first(); }
    QString& first() { return Edit().first(); }
    const QString& last() const { return List().last(); }
    QString& last() { return Edit().last(); }
    const_iterator begin() const { return List().begin(); }
    const_iterator end() const { return List().end(); }
    iterator begin() { return Edit().begin(); }
    iterator end() { return Edit().end(); }
    QString join(QChar separator) const { return List().join(separator); }
    QString join(const QString& separator) const { return List().join(separator); }

    void append(const QString& row) { Edit().append(row); }
    void removeAt(qsizetype i) { Edit().removeAt(i); }
    void reserve(qsizetype count) { Edit().reserve(count); }
    void clear();

    friend bool operator==(const LevelRows& a, const LevelRows& b) { return a.List() == b.List(); }
    friend bool operator==(const LevelRows& a, const QStringList& b) { return a.List() == b; }

private:
    // The rows, made first when they are still in the layout.
    QStringList& Edit();
    void Make() const;

    mutable QStringList rows_;
    // The layout the rows are still to be made from, and how many there are.
    mutable QByteArray layout_;
    mutable bool pending_ = false;
    // Counted when first asked for; -1 before.
    mutable qsizetype pendingCount_ = -1;
};

inline const QStringList& LevelRows::List() const
{
    if (pending_)
        Make();
    return rows_;
}

inline QStringList& LevelRows::Edit()
{
    if (pending_)
        Make();
    return rows_;
}
