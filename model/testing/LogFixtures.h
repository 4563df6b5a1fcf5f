#pragma once
// Fixtures for tests of the activity log: log files built byte by byte (not
// through the log's own writer), entries with known GUIDs, and a project
// tree to resolve them in.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "model/testing/TreeTestLibrary.h"

namespace kairon {

// Little-endian bytes, appended field by field.
class TestBytes {
public:
    TestBytes& U8(std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) data_.append(static_cast<char>(b));
        return *this;
    }
    TestBytes& U32(uint32_t value) {
        for (int i = 0; i < 4; ++i) data_.append(static_cast<char>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    TestBytes& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
    TestBytes& F64(double value) {
        const auto bits = std::bit_cast<uint64_t>(value);
        for (int i = 0; i < 8; ++i) data_.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    // The stored form of TestGuid(k): Data1 = k, Data2 = 0x1122,
    // Data3 = 0x3344, Data4 = 55 66 77 88 99 AA BB CC.
    TestBytes& Guid(uint8_t k) {
        U8({k, 0, 0, 0, 0x22, 0x11, 0x44, 0x33});
        return U8({0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC});
    }
    TestBytes& ZeroGuid() { return Zeros(16); }
    TestBytes& Zeros(int count) {
        data_.append(QByteArray(count, '\0'));
        return *this;
    }
    TestBytes& Header() { return U8({0xAB, 0xAA, 0xAA, 0xAA}); }
    // A current 32-byte record of TestGuid(K).
    TestBytes& Record(double start, uint8_t k, int32_t duration, int32_t reserved = 0) {
        return F64(start).Guid(k).I32(duration).I32(reserved);
    }
    // An old 52-byte record of TestGuid(K) with junk in its last 20 bytes.
    TestBytes& OldRecord(double start, uint8_t k, int32_t duration, int32_t reserved = 0) {
        Record(start, k, duration, reserved);
        return Guid(0xEE).I32(-7);
    }

    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
};

inline QUuid TestGuid(uint8_t k) {
    return QUuid(k, 0x1122, 0x3344, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC);
}

inline void WriteFileBytes(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("open");
    file.write(bytes);
}

inline QByteArray ReadFileBytes(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// A tree whose entries have the GUIDs TestGuid(1) ... TestGuid(5):
//   root
//   +- Alpha (project, 1)
//   |  +- writer (application, 2)
//   +- Beta (project, 3)
//   +- loose (application below the root, no project above it, 4)
//   +- Gamma (project, 5)
// TestGuid(9) belongs to no entry.
class LogTestTree {
public:
    LogTestTree() {
        root = Add(kRootElementID, nullptr, 0);
        alpha = Add(kProjectElementID, root, 1);
        writer = Add(kTestSimpleAppID, alpha, 2);
        beta = Add(kProjectElementID, root, 3);
        loose = Add(kTestSimpleAppID, root, 4);
        gamma = Add(kProjectElementID, root, 5);
    }

    std::unique_ptr<TElementLibrary> library = MakeTreeTestLibrary();
    TProject project{*library};
    TPrjElement* root;
    TPrjElement* alpha;
    TPrjElement* writer;
    TPrjElement* beta;
    TPrjElement* loose;
    TPrjElement* gamma;

private:
    TPrjElement* Add(int32_t elementID, TPrjElement* parent, uint8_t k) {
        TPrjElement* node = project.AddElement(library->FindByID(elementID), parent);
        if (k != 0) node->GUID = TestGuid(k);
        return node;
    }
};

}  // namespace kairon
