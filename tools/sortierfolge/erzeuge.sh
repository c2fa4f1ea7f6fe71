#!/bin/sh
# Makes pages/sortierfolge_daten.inc anew from this machine's ICU (libicu-dev).
set -eu
cd "$(dirname "$0")/../.."
programm=$(mktemp /tmp/erzeuge-sortierfolge-XXXXXX)
trap 'rm -f "$programm"' EXIT
g++ -std=c++20 -O1 -Wall -Wextra -o "$programm" tools/sortierfolge/erzeuge.cpp $(pkg-config --cflags --libs icu-i18n icu-uc)
"$programm" pages/sortierfolge_daten.inc
echo pages/sortierfolge_daten.inc
