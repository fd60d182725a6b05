/*
 * Keeps the description as UTF-8 too, so what()'s pointer lives with the error.
 */
#include "store/EngineError.h"

#include <utility>

namespace store {

EngineError::EngineError(int n, QString d)
    : number(n), description(std::move(d)), what_(description.toUtf8())
{
}

const char* EngineError::what() const noexcept { return what_.constData(); }

} // namespace store
