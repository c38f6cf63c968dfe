#!/usr/bin/env bash
# Builds the notice fuzzer with clang's libFuzzer and runs it briefly over a copy of its corpus.
# Usage: run-notice-fuzzer.sh <work folder> [seconds]
exec "$(dirname "$0")/update-fuzzer.sh" notice "$@"
