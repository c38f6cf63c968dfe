// A separate program that loads the preference store from the folders it is given and prints
// what it reads, so that tests can check what another process sees of a store written by them.
// Usage: preference_reader <user folder> <all-users folder> <key>...
#include "common/CorePreferences.h"
#include "game/LocalPreferences.h"
#include "platform/PreferenceBackend.h"
#include "platform/PropertyListValue.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Turns a value into one line of text with its type in front, calling itself for the items of
// arrays and dictionaries. An array of the integer 5 and a true boolean gives
// [integer:5,bool:true], so a test can tell an integer 5 from a real 5 or a string 5.
QString Dump(const PropertyListValue& v)
{
    switch (v.Type()) {
    case PropertyListValue::Kind::Nil: return QStringLiteral("nil");
    case PropertyListValue::Kind::String: return QStringLiteral("string:") + v.StringValue();
    case PropertyListValue::Kind::Boolean: return v.BooleanValue() ? QStringLiteral("bool:true") : QStringLiteral("bool:false");
    case PropertyListValue::Kind::Integer: return QStringLiteral("integer:%1").arg(v.Integer64Value());
    // 17 significant digits tell any two doubles apart; 0.1 prints as 0.10000000000000001.
    case PropertyListValue::Kind::Real: return QStringLiteral("real:%1").arg(v.DoubleValue(), 0, 'g', 17);
    case PropertyListValue::Kind::Date: return QStringLiteral("date:") + v.DateValue().toString(Qt::ISODate);
    case PropertyListValue::Kind::Data: return QStringLiteral("data:") + QString::fromLatin1(v.DataValue().toHex());
    case PropertyListValue::Kind::Array: {
        QStringList items;
        for (int i = 0; i < v.Count(); ++i)
            items.append(Dump(v.Item(i)));
        return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case PropertyListValue::Kind::Dictionary: {
        QStringList items;
        // Entries keep the order of their index; nothing is sorted here.
        for (int i = 0; i < v.Count(); ++i)
            items.append(v.Key(i) + QLatin1Char('=') + Dump(v.Value(i)));
        return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as one argument, so three means both folders and no keys: then
    // only the scores and the access mode are printed.
    if (args.size() < 3)
        return 2;
    // The folders have to be set before Load, which would otherwise work on the default ones.
    PreferenceBackend::UseFolders(args[1], args[2]);
    CorePreferences::SetLocalPart(LocalPreferences::StorePart());
    CorePreferences::Load();
    for (qsizetype i = 3; i < args.size(); ++i) {
        // Asks the backend for the current user's domain alone, past the declared defaults, so a
        // key that this domain lacks prints as nil.
        const PropertyListValue stored = PreferenceBackend::Shared().CopyValue(args[i], PreferenceBackend::Domain::CurrentUser);
        std::printf("%s %s\n", qPrintable(args[i]), qPrintable(Dump(stored)));
    }
    for (const DravelHighScore& score : LocalPreferences::HighScores())
        std::printf("score %d %s\n", score.Score, qPrintable(score.Name));
    std::printf("access %d\n", CorePreferences::AccessMode());
    return 0;
}
