#pragma once

#include "platform/RuntimeException.h"

// The drawing library's failures, each with a fixed message ("Unable to bind context", ...).
class LumoGLException : public RuntimeException {
public:
    explicit LumoGLException(QString message) : RuntimeException(std::move(message)) {}
    QString ClassName() const override { return QStringLiteral("LumoGLException"); }
};
