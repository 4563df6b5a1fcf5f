/*
 * Compiles a pattern once with PCRE2 in UTF mode and keeps three things together in Compiled: the
 * code, match data sized from the pattern's groups, and a match context that carries the work
 * limits. Exec converts each subject to UTF-8, keeps those bytes and matches them. Match reads
 * byte offsets from the match data and decodes that slice of the kept bytes, so it reports on the
 * latest Exec of the same object.
 */
#include "base/RegExpr.h"

#include <QByteArrayView>
#include <QStringDecoder>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace kairon {

namespace {

QString ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    // A negative length means PCRE2 gave no message for the code, so the number alone is reported.
    if (length < 0) return QStringLiteral("PCRE2 error %1").arg(code);
    return QString::fromUtf8(reinterpret_cast<const char*>(buffer), length);
}

bool IsLimitError(int code) {
    return code == PCRE2_ERROR_MATCHLIMIT || code == PCRE2_ERROR_DEPTHLIMIT ||
           code == PCRE2_ERROR_HEAPLIMIT;
}

}  // namespace

// A negative offset leaves the message bare, while offset 4 gives "message (at offset 4)".
ERegExpr::ERegExpr(const QString& message, int offset)
    : std::runtime_error(
          (offset >= 0 ? QStringLiteral("%1 (at offset %2)").arg(message).arg(offset) : message)
              .toStdString()),
      offset_(offset) {}

struct TRegExpr::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_data* matchData = nullptr;
    pcre2_match_context* context = nullptr;

    // Freed in the reverse order of creation. The PCRE2 free functions accept null, so this also
    // runs when the constructor threw part way.
    ~Compiled() {
        pcre2_match_context_free(context);
        pcre2_match_data_free(matchData);
        pcre2_code_free(code);
    }
};

TRegExpr::TRegExpr(const QString& pattern) : compiled_(std::make_unique<Compiled>()) {
    const QByteArray utf8 = pattern.toUtf8();
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // PCRE2_MATCH_INVALID_UTF lets a subject with invalid UTF-8 be searched instead of failing the
    // match with a UTF error. The error offset comes back in bytes of the UTF-8 pattern.
    compiled_->code = pcre2_compile(
        reinterpret_cast<PCRE2_SPTR>(utf8.constData()), static_cast<PCRE2_SIZE>(utf8.size()),
        PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &errorCode, &errorOffset, nullptr);
    if (!compiled_->code) throw ERegExpr(ErrorText(errorCode), static_cast<int>(errorOffset));
    compiled_->matchData = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
    compiled_->context = pcre2_match_context_create(nullptr);
    if (!compiled_->matchData || !compiled_->context) throw std::bad_alloc();
    pcre2_set_match_limit(compiled_->context, kMatchLimit);
    pcre2_set_depth_limit(compiled_->context, kDepthLimit);
}

TRegExpr::~TRegExpr() = default;
TRegExpr::TRegExpr(TRegExpr&&) noexcept = default;
TRegExpr& TRegExpr::operator=(TRegExpr&&) noexcept = default;

bool TRegExpr::Exec(const QString& subject) {
    subject_ = subject.toUtf8();
    // Offsets in the match data index subject_, which is why these bytes are kept after the call
    // returns.
    const int rc = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(subject_.constData()),
                               static_cast<PCRE2_SIZE>(subject_.size()), 0, 0, compiled_->matchData,
                               compiled_->context);
    matched_ = rc >= 0;
    // A limit error leaves matched_ false, so it reads as no match. Any other negative code raises
    // ERegExpr with offset -1.
    if (rc >= 0 || rc == PCRE2_ERROR_NOMATCH || IsLimitError(rc)) return matched_;
    throw ERegExpr(ErrorText(rc), -1);
}

QString TRegExpr::Match(int group) const {
    if (!matched_ || group < 0 || group > CaptureCount()) return {};
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(compiled_->matchData);
    // Each group owns a pair of entries: group 1 starts at ovector[2] and ends before ovector[3],
    // both counted in bytes of subject_.
    const PCRE2_SIZE start = ovector[2 * group];
    const PCRE2_SIZE end = ovector[2 * group + 1];
    if (start == PCRE2_UNSET || end < start) return {};
    // fromUtf8 would drop a U+FEFF at the start of the group.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                  QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(subject_).sliced(static_cast<qsizetype>(start),
                                                        static_cast<qsizetype>(end - start)));
}

int TRegExpr::CaptureCount() const {
    uint32_t count = 0;
    pcre2_pattern_info(compiled_->code, PCRE2_INFO_CAPTURECOUNT, &count);
    return static_cast<int>(count);
}

}  // namespace kairon
