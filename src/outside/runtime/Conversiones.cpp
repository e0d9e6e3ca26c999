/*
 * Converts values between the numbers, texts, dates and booleans held in QVariant the way VB does,
 * raising VB error numbers where VB would. Dates go to and from serials (whole days from day zero,
 * with the time as the fraction) through desdeSerial and aSerial. Texts become numbers through a
 * chosen locale, and dates through three fixed patterns. The number locale and the clock behind
 * Now are process-wide settings held in function-local statics. setLocaleNumeros and setReloj
 * replace them, and they stay in force until set again.
 */
#include "outside/runtime/Conversiones.h"

#include "outside/runtime/ConversionesInternas.h"
#include "outside/runtime/ErrorVB.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace vb {

namespace {

// Empty until setLocaleNumeros is called; localeNumeros then falls back to the system's locale.
std::optional<QLocale>& localeElegido() {
    static std::optional<QLocale> locale;
    return locale;
}

// Empty unless setReloj gave a clock; while it is empty, Now reads the system time.
std::function<QDateTime()>& reloj() {
    static std::function<QDateTime()> r;
    return r;
}

// VB keeps dates as days since 30/12/1899 with the time as the fraction.
const QDate kDiaCero(1899, 12, 30);

QDateTime desdeSerial(double serial) {
    // Years 100 to 9999 are all a date holds; NaN is no date either.
    if (!(serial >= -657434.0 && serial < 2958466.0)) Raise(6);
    double dias = std::floor(serial);
    double fraccion = serial - dias;
    // VB counts the time of negative serials forward from the day's start as well.
    if (serial < 0 && fraccion > 0) {
        // Example: -1.25 floors to day -2 with 0.75, but is taken as day -1 with 0.25, so
        // 29/12/1899 06:00.
        dias = std::ceil(serial);
        fraccion = dias - serial;
    }
    // The time is kept to the millisecond: a fraction of 0.5 becomes 43200000 ms, noon.
    const qint64 ms = std::llround(fraccion * 86400000.0);
    return QDateTime(kDiaCero.addDays(static_cast<qint64>(dias)), QTime(0, 0)).addMSecs(ms);
}

double aSerial(const QDateTime& f) {
    const double dias = static_cast<double>(kDiaCero.daysTo(f.date()));
    const double fraccion = f.time().msecsSinceStartOfDay() / 86400000.0;
    // The inverse of desdeSerial: a date before day zero takes its time away from the day count,
    // so 29/12/1899 06:00 gives -1 - 0.25 = -1.25.
    return dias < 0 ? dias - fraccion : dias + fraccion;
}

}  // namespace

// Only integer and floating kinds count; a Bool is not numeric here, though CDbl and IsNumeric
// accept it on their own.
bool EsValorNumerico(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

namespace {

// A null QString still passes as text, so CDbl, CStr and CDate read it as an empty text instead of
// raising the Null error.
bool esTexto(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray ||
           v.typeId() == QMetaType::QChar;
}

// Reads the trimmed text in localeNumeros' form; empty or unreadable text and infinity give no
// number.
std::optional<double> numeroDeTexto(const QString& texto) {
    const QString t = Trim(texto);
    if (t.isEmpty()) return std::nullopt;
    const QLocale loc = localeNumeros();
    bool ok = false;
    const double d = loc.toDouble(t, &ok);
    if (ok && std::isfinite(d)) return d;
    // A number too small for a double is 0, as the users' reader reads it: the same text with a
    // small exponent reads as a number.
    const qsizetype e = std::max(t.lastIndexOf(QLatin1Char('e')), t.lastIndexOf(QLatin1Char('E')));
    // Example: "1e-400" fails with 0; its 'e' is past the first character, "-" and ASCII digits
    // follow, and "1e-1" reads, so the result is 0. Any other failure gives no number.
    if (ok || d != 0.0 || e < 1 || e + 2 >= t.size() || t[e + 1] != QLatin1Char('-')) return std::nullopt;
    for (qsizetype i = e + 2; i < t.size(); ++i)
        if (!t[i].isDigit() || t[i].unicode() > 127) return std::nullopt;
    loc.toDouble(t.first(e) + QLatin1String("e-1"), &ok);
    if (!ok) return std::nullopt;
    return 0.0;
}

// Only a two-digit year moves: below 30 into the 2000s, otherwise into the 1900s, so "29" is 2029
// and "30" is 1930.
int anioDeDosDigitos(int anio, int largo) {
    if (largo > 2) return anio;
    return anio < 30 ? 2000 + anio : 1900 + anio;
}

// Tried in order: day, month and year with one separator used twice (so "1/2-2024" fails); ISO
// year-month-day with an optional time whose fraction of a second is dropped; then a time alone,
// dated day zero. Missing time parts read as 0.
std::optional<QDateTime> fechaDeTexto(const QString& texto) {
    const QString t = Trim(texto);
    static const QRegularExpression diaPrimero(
        R"(^(\d{1,2})([/.-])(\d{1,2})\2(\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)");
    static const QRegularExpression iso(
        R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?)?$)");
    static const QRegularExpression hora(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?$)");

    int anio = 0, mes = 0, dia = 0, h = 0, m = 0, s = 0;
    if (auto r = diaPrimero.match(t); r.hasMatch()) {
        dia = r.captured(1).toInt();
        mes = r.captured(3).toInt();
        anio = anioDeDosDigitos(r.captured(4).toInt(), static_cast<int>(r.captured(4).size()));
        h = r.captured(5).toInt();
        m = r.captured(6).toInt();
        s = r.captured(7).toInt();
    } else if (auto r = iso.match(t); r.hasMatch()) {
        anio = r.captured(1).toInt();
        mes = r.captured(2).toInt();
        dia = r.captured(3).toInt();
        h = r.captured(4).toInt();
        m = r.captured(5).toInt();
        s = r.captured(6).toInt();
    } else if (auto r = hora.match(t); r.hasMatch()) {
        anio = kDiaCero.year();
        mes = kDiaCero.month();
        dia = kDiaCero.day();
        h = r.captured(1).toInt();
        m = r.captured(2).toInt();
        s = r.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    // QDate and QTime turn away what the patterns let through, such as 31/02/2024 or 24:00.
    const QDate fecha(anio, mes, dia);
    const QTime tiempo(h, m, s);
    if (!fecha.isValid() || !tiempo.isValid()) return std::nullopt;
    return QDateTime(fecha, tiempo);
}

[[noreturn]] void usoDeNull() {
    Raise(94, "Uso no válido de Null");
}

// Only the space counts, so Trim, LTrim and RTrim leave tabs and line breaks in place.
bool esBlanco(QChar c) {
    return c == QLatin1Char(' ');
}

}  // namespace

QLocale localeNumeros() {
    return localeElegido().value_or(QLocale::system());
}

void setLocaleNumeros(const QLocale& locale) {
    localeElegido() = locale;
}

// Reads as much of the text as looks like a number, in C-locale form whatever localeNumeros is,
// and gives 0 when nothing does.
double Val(const QString& texto) {
    QString limpio;
    // Spaces, tabs and line breaks are dropped anywhere, so " 1 2.5" reads as 12.5.
    for (QChar c : texto) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            limpio += c;
    }
    qsizetype i = 0;
    const qsizetype n = limpio.size();
    QString numero;
    if (i < n && (limpio[i] == QLatin1Char('-') || limpio[i] == QLatin1Char('+'))) numero += limpio[i++];
    bool punto = false, digitos = false;
    for (; i < n; ++i) {
        const QChar c = limpio[i];
        if (c.isDigit() && c.unicode() < 128) {
            numero += c;
            digitos = true;
        } else if (c == QLatin1Char('.') && !punto) {
            numero += c;
            punto = true;
        } else {
            break;
        }
    }
    if (!digitos) return 0.0;
    // An exponent counts only when digits follow it.
    if (i < n && QString("eEdD").contains(limpio[i])) {
        qsizetype j = i + 1;
        QString exponente = "e";
        if (j < n && (limpio[j] == QLatin1Char('-') || limpio[j] == QLatin1Char('+')))
            exponente += limpio[j++];
        bool conDigitos = false;
        for (; j < n && limpio[j].isDigit() && limpio[j].unicode() < 128; ++j) {
            exponente += limpio[j];
            conDigitos = true;
        }
        if (conDigitos) numero += exponente;
    }
    bool ok = false;
    const double d = numero.toDouble(&ok);
    // A value too large for a double gives 0, not an error.
    return ok && std::isfinite(d) ? d : 0.0;
}

// Null raises 94 only for kinds that are not text. True is -1; dates give their serial; text that
// localeNumeros cannot read raises a type mismatch.
double CDbl(const QVariant& v) {
    if (v.isNull() && !esTexto(v)) usoDeNull();
    if (EsValorNumerico(v)) return v.toDouble();
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool() ? -1.0 : 0.0;
        case QMetaType::QDate:
            return aSerial(QDateTime(v.toDate(), QTime(0, 0)));
        case QMetaType::QDateTime:
            return aSerial(v.toDateTime());
        default:
            break;
    }
    if (esTexto(v)) {
        if (auto d = numeroDeTexto(v.toString())) return *d;
    }
    Raise(kTiposNoCoinciden);
}

QString CStr(double v) {
    // Zero, -0 as well, is written plainly; other values get 15 significant digits, an upper-case
    // exponent and the locale's decimal point, so 1e20 is "1E+20".
    if (v == 0.0) return "0";
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    s.replace(QLatin1Char('.'), localeNumeros().decimalPoint());
    return s;
}

QString CStr(const QVariant& v) {
    if (v.isNull() && !esTexto(v)) usoDeNull();
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool() ? "Verdadero" : "Falso";
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return Format(v, {});
        default:
            break;
    }
    if (EsValorNumerico(v)) return CStr(v.toDouble());
    return v.toString();
}

int CInt(const QVariant& v) {
    const double d = std::nearbyint(CDbl(v));
    if (!(d >= -32768.0 && d <= 32767.0)) Raise(6);  // NaN included
    return static_cast<int>(d);
}

// Unlike CDbl, dates and an empty QVariant give false rather than a value or an error.
bool IsNumeric(const QVariant& v) {
    if (EsValorNumerico(v) || v.typeId() == QMetaType::Bool) return true;
    if (esTexto(v)) return numeroDeTexto(v.toString()).has_value();
    return false;
}

// Numbers are read as serials, so 0 is 30/12/1899 00:00; a Bool raises a type mismatch.
QDateTime CDate(const QVariant& v) {
    if (v.isNull() && !esTexto(v)) usoDeNull();
    switch (v.typeId()) {
        case QMetaType::QDate:
            return QDateTime(v.toDate(), QTime(0, 0));
        case QMetaType::QDateTime:
            return v.toDateTime();
        default:
            break;
    }
    if (EsValorNumerico(v)) return desdeSerial(v.toDouble());
    if (esTexto(v)) {
        if (auto f = fechaDeTexto(v.toString())) return *f;
    }
    Raise(kTiposNoCoinciden);
}

// Unlike CDate, a number is not taken for a date here.
bool IsDate(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QDate:
            return v.toDate().isValid();
        case QMetaType::QDateTime:
            return v.toDateTime().isValid();
        default:
            break;
    }
    return esTexto(v) && fechaDeTexto(v.toString()).has_value();
}

int Year(const QDate& d) {
    return d.year();
}
int Month(const QDate& d) {
    return d.month();
}
int Day(const QDate& d) {
    return d.day();
}

// Counts month boundaries and ignores days: 31/12/2023 to 01/01/2024 gives 1, and the reverse
// gives -1.
long DateDiffMeses(const QDate& desde, const QDate& hasta) {
    return (static_cast<long>(hasta.year()) * 12 + hasta.month()) -
           (static_cast<long>(desde.year()) * 12 + desde.month());
}

QString LTrim(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && esBlanco(s[i])) ++i;
    return s.mid(i);
}

QString RTrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && esBlanco(s[n - 1])) --n;
    return s.left(n);
}

QString Trim(const QString& s) {
    // One cut, none when there is nothing to trim: lists trim every cell they load.
    qsizetype i = 0;
    qsizetype n = s.size();
    while (n > 0 && esBlanco(s[n - 1])) --n;
    while (i < n && esBlanco(s[i])) ++i;
    return s.mid(i, n - i);
}

QDateTime Now() {
    // A clock given to setReloj is used as it returns, without the cut to whole seconds.
    if (reloj()) return reloj()();
    const QDateTime ahora = QDateTime::currentDateTime();
    // VB's Now has whole seconds.
    return QDateTime(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
}

// An empty function brings back the system clock, since Now tests the function before calling it.
void setReloj(std::function<QDateTime()> r) {
    reloj() = std::move(r);
}

namespace detalle {
// Still raises 6 for serials out of range; the two text readers below give an empty optional
// instead of raising.
QDateTime fechaDeSerial(double serial) {
    return desdeSerial(serial);
}
std::optional<QDateTime> fechaDesdeTexto(const QString& texto) {
    return fechaDeTexto(texto);
}
std::optional<double> numeroDesdeTexto(const QString& texto) {
    return numeroDeTexto(texto);
}
}  // namespace detalle

}  // namespace vb
