#!/usr/bin/env bash
# Builds the feed fuzzer with clang's libFuzzer and runs it briefly over a copy of its corpus.
# Usage: run-feed-fuzzer.sh <work folder> [seconds]
exec "$(dirname "$0")/update-fuzzer.sh" feed "$@"
