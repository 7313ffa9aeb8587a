# shellcheck shell=bash
# The engine test targets that the ARM64 and WebAssembly stages build and
# run under their emulator; sourced by arm64.sh and wasm.sh.
# shellcheck disable=SC2034  # read by the scripts that source this file
engine_test_targets=(engine_tests command_tests number_text_property_tests
                     number_text_golden_tests number_text_samples)
