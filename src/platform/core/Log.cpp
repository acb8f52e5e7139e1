#include "platform/core/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace bb {
namespace {

void writeToStderr(std::string_view message) {
  std::fprintf(stderr, "brickbreaker: %.*s\n", static_cast<int>(message.size()), message.data());
}

LogSink& sink() {
  static LogSink current = writeToStderr;
  return current;
}

}  // namespace

void logProblem(std::string_view message) { sink()(message); }

LogSink setLogSink(LogSink next) { return std::exchange(sink(), next ? std::move(next) : writeToStderr); }

}  // namespace bb
