/*
 * Passes problem messages to one replaceable sink shared by the whole program, by default a line
 * on stderr.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace bb {
namespace {

std::string& programName() {
  static std::string name;
  return name;
}

void writeToStderr(std::string_view message) {
  const std::string& name = programName();
  // The view may lack a terminating null, so its length is passed.
  std::fprintf(stderr, "%s%s%.*s\n", name.c_str(), name.empty() ? "" : ": ", static_cast<int>(message.size()),
               message.data());
}

LogSink& sink() {
  static LogSink current = writeToStderr;
  return current;
}

}  // namespace

void logProblem(std::string_view message) { sink()(message); }

void setProgramName(std::string_view name) { programName() = name; }

// An empty function restores stderr, which keeps the sink callable.
LogSink setLogSink(LogSink next) { return std::exchange(sink(), next ? std::move(next) : writeToStderr); }

}  // namespace bb
