#pragma once
#include "platform/core/Archive.h"
#include "platform/core/OleDateTime.h"

#include <QByteArray>

#include <cstdint>
#include <initializer_list>

// Building and comparing the bytes of archives and log files.

// "FF 01 0a": the bytes of the hex digits (spaces between them are allowed).
QByteArray hex(const char* digits);
// One byte per value, each taken modulo 256.
QByteArray bytes(std::initializer_list<int> values);
// What a storing archive has written so far.
QByteArray bytes(const CArchive& ar);
// The eight bytes of a double as an archive stores it.
QByteArray doubleBytes(double value);
// The input as a loading archive takes it.
const std::uint8_t* data(const QByteArray& input);

// Equal to the bit: tells -0.0 from 0.0 and one NaN from another.
bool sameBits(double a, double b);

// A date of the given day count with a status set as a file may hold it.
COleDateTime withStatus(double dayCount, std::uint32_t status);
// The same status and the same count to the bit.
bool sameDate(const COleDateTime& a, const COleDateTime& b);
