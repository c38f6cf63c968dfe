#pragma once

#include <QProxyStyle>

// The program's widget style: the system's own (the one Qt would have chosen), except for the
// toolbar extension arrows, which a menu bar makes the moment it is created. Qt's style reads
// them from its picture files with format detection, and detection loads every image plugin
// Qt has (each is asked whether it reads the format); here the same files are read as the
// PNG pictures they are, which loads none. The icons are the same pixel for pixel.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    // baseKey: the style drawn through, as QStyleFactory names it.
    explicit ProgramStyle(const QString& baseKey);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // Makes the program's style the application's, around the style it uses now.
    static void Install();
};
