/*
 * Builds what_ from the member message, because the parameter is already moved from.
 */
#include "update/UpdaterFramework.h"

UpdaterFrameworkException::UpdaterFrameworkException(QString name, QString message, QString reason)
    : name(std::move(name)), message(std::move(message)), reason(std::move(reason)),
      what_(this->message.toStdString())
{
}
