/*
 * Makes the value anew from constants, reading no clock or file.
 */
#include "app/BuildDate.h"

QDateTime BuildDate()
{
    return QDateTime(QDate(2012, 12, 26), QTime(16, 21, 18));
}
