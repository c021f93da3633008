#pragma once

#include <QByteArray>

#include <cstdint>
#include <initializer_list>

namespace vantrel::test {

// Tiny metafiles written byte by byte: a 48 × 24 pixel picture (0.5 × 0.25
// inch) whose left half is red and right half blue.

inline void Put32(QByteArray& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
inline void Put16(QByteArray& b, std::uint16_t v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
inline void PutRecord32(QByteArray& b, std::uint32_t type, std::initializer_list<std::uint32_t> p)
{
    Put32(b, type);
    Put32(b, std::uint32_t(8 + 4 * p.size()));
    for (auto v : p)
        Put32(b, v);
}

/// An enhanced metafile on a 96 dpi reference device.
inline QByteArray TinyEmf(std::uint32_t hmWidth = 1270, std::uint32_t hmHeight = 635)
{
    QByteArray body;
    // Brush 1 red, brush 2 blue (COLORREF is 0x00BBGGRR), a null pen.
    PutRecord32(body, 39, {1, 0, 0x000000FF, 0}); // EMR_CREATEBRUSHINDIRECT
    PutRecord32(body, 39, {2, 0, 0x00FF0000, 0});
    PutRecord32(body, 37, {0x80000008}); // EMR_SELECTOBJECT NULL_PEN
    PutRecord32(body, 37, {1});
    PutRecord32(body, 43, {0, 0, 24, 24}); // EMR_RECTANGLE
    PutRecord32(body, 37, {2});
    PutRecord32(body, 43, {24, 0, 48, 24});
    PutRecord32(body, 14, {0, 16, 20}); // EMR_EOF

    const std::uint32_t headerSize = 88;
    QByteArray file;
    Put32(file, 1);
    Put32(file, headerSize);
    for (std::uint32_t v : {0u, 0u, 47u, 23u}) // bounds, device pixels, inclusive
        Put32(file, v);
    for (std::uint32_t v : {0u, 0u, hmWidth, hmHeight}) // frame, HIMETRIC
        Put32(file, v);
    Put32(file, 0x464D4520); // " EMF"
    Put32(file, 0x10000);
    Put32(file, std::uint32_t(headerSize + body.size()));
    Put32(file, 9); // records
    Put16(file, 3); // handles
    Put16(file, 0);
    Put32(file, 0);
    Put32(file, 0);
    Put32(file, 0);
    Put32(file, 960); // reference device: 960 px over 254 mm = 96 dpi
    Put32(file, 960);
    Put32(file, 254);
    Put32(file, 254);
    return file + body;
}

inline void PutWmfRecord(QByteArray& b, std::uint16_t function,
                         std::initializer_list<std::uint16_t> p)
{
    Put32(b, std::uint32_t(3 + p.size()));
    Put16(b, function);
    for (auto v : p)
        Put16(b, v);
}

/// A placeable Windows metafile, 96 units per inch.
inline QByteArray TinyWmf()
{
    QByteArray records;
    PutWmfRecord(records, 0x020B, {0, 0});                 // SETWINDOWORG
    PutWmfRecord(records, 0x020C, {24, 48});               // SETWINDOWEXT y, x
    PutWmfRecord(records, 0x02FA, {5, 0, 0, 0, 0});        // CREATEPENINDIRECT PS_NULL
    PutWmfRecord(records, 0x012D, {0});                    // SELECTOBJECT
    PutWmfRecord(records, 0x02FC, {0, 0x00FF, 0x0000, 0}); // CREATEBRUSHINDIRECT red
    PutWmfRecord(records, 0x012D, {1});
    PutWmfRecord(records, 0x041B, {24, 24, 0, 0});         // RECTANGLE b, r, t, l
    PutWmfRecord(records, 0x01F0, {1});                    // DELETEOBJECT
    PutWmfRecord(records, 0x02FC, {0, 0x0000, 0x00FF, 0}); // blue
    PutWmfRecord(records, 0x012D, {1});
    PutWmfRecord(records, 0x041B, {24, 48, 0, 24});
    PutWmfRecord(records, 0x0000, {}); // EOF

    QByteArray header;
    Put16(header, 1); // memory metafile
    Put16(header, 9); // header words
    Put16(header, 0x0300);
    Put32(header, std::uint32_t((18 + records.size()) / 2));
    Put16(header, 2); // objects
    Put32(header, 8); // largest record, words
    Put16(header, 0);

    QByteArray placeable;
    Put32(placeable, 0x9AC6CDD7);
    Put16(placeable, 0);
    for (std::uint16_t v :
         {std::uint16_t(0), std::uint16_t(0), std::uint16_t(48), std::uint16_t(24)})
        Put16(placeable, v);
    Put16(placeable, 96); // units per inch
    Put32(placeable, 0);
    std::uint16_t checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^=
            std::uint16_t(std::uint8_t(placeable[i]) | (std::uint8_t(placeable[i + 1]) << 8));
    Put16(placeable, checksum);
    return placeable + header + records;
}

} // namespace vantrel::test
