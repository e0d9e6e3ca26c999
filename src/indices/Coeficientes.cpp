/*
 * Recalculates the monthly adjustment coefficients stored in MA_INDAJUSTE and finds the fiscal
 * years in mv_ejercicios that they apply to. Each row holds four index amounts. A month's
 * coefficient k is the closing month's amount k divided by that month's amount k. RecalculaTramo
 * writes each coefficient back into the same row's Indice column. It also returns the months keyed
 * by the "MM/yyyy" text that TextoMes builds and FechaDeMes parses back.
 */
#include "indices/Coeficientes.h"

#include "data/DB_Dll.h"
#include "outside/maker/Utilidades.h"
#include "outside/runtime/Conversiones.h"
#include "outside/runtime/ErrorVB.h"
#include "services/CNStuffContable.h"

#include <QRegularExpression>
#include <cmath>

using CNStuffContable::gBaseDatos;

namespace indices {

namespace {

QString TextoFecha(const QDate& d) {
    return d.toString("dd/MM/yyyy");
}

double Numero(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

// Reads the current row's two dates through their text, so the recordset must stand on a row.
Ejercicio LeeEjercicio(ado::Recordset& rs) {
    auto& util = maker::gUtilidades();
    return {vb::CDate(util.TextoCampo(rs.fields().Item("fecha desde").Value())).date(),
            vb::CDate(util.TextoCampo(rs.fields().Item("fecha hasta").Value())).date()};
}

// The four indexes of the closing month; zeros when the month has no row.
std::array<double, 4> IndicesDelCierre(const QDate& cierre) {
    auto& db = gBaseDatos();
    std::array<double, 4> referencia{0, 0, 0, 0};
    ado::RecordsetPtr rs;
    QString sql = QString("SELECT * FROM MA_INDAJUSTE WHERE MES = %1 AND anio = %2")
                      .arg(cierre.month())
                      .arg(cierre.year());
    db.AbrirRecordset(sql, rs);
    // An empty result leaves all four at zero; only the first matching row is read.
    if (!rs->Bof())
        for (int k = 0; k < 4; ++k)
            referencia[k] = Numero(rs->fields().Item(QString("Importe%1").arg(k + 1)).Value());
    db.CierraRecordset(rs);
    return referencia;
}

}  // namespace

// Zero-padded, month first: TextoMes(2023, 3) gives "03/2023".
QString TextoMes(int anio, int mes) {
    return QString("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(anio, 4, 10, QLatin1Char('0'));
}

// Takes exactly two month digits and four year digits: "3/2023" fails to match, and "13/2023"
// matches but gives an invalid date, so both give nullopt.
std::optional<QDate> FechaDeMes(const QString& texto) {
    static const QRegularExpression patron("^(\\d{2})/(\\d{4})$");
    const auto m = patron.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<Ejercicio> EjercicioDe(const QDate& mes) {
    auto& db = gBaseDatos();
    ado::RecordsetPtr rs;
    // Dates go into the query as dd/MM/yyyy, and only the first year whose range holds the date is
    // read.
    QString sql = "select * from mv_ejercicios where  [fecha desde] <= '" + TextoFecha(mes) +
                  "' and [fecha hasta] >= '" + TextoFecha(mes) + "' ";
    db.AbrirRecordset(sql, rs);
    if (rs->Bof()) return std::nullopt;
    const Ejercicio e = LeeEjercicio(*rs);
    db.CierraRecordset(rs);
    return e;
}

QList<Ejercicio> EjerciciosQueCierranEn(int anio) {
    auto& db = gBaseDatos();
    ado::RecordsetPtr rs;
    QString sql = QString("select * from mv_ejercicios where year([fecha hasta]) = %1").arg(anio);
    db.AbrirRecordset(sql, rs);
    QList<Ejercicio> ejercicios;
    while (!rs->Eof()) {
        ejercicios << LeeEjercicio(*rs);
        rs->MoveNext();
    }
    db.CierraRecordset(rs);
    return ejercicios;
}

QHash<QString, MesCalculado> RecalculaTramo(const QDate& desde, const QDate& cierre) {
    auto& db = gBaseDatos();
    auto& util = maker::gUtilidades();
    const std::array<double, 4> referencia = IndicesDelCierre(cierre);
    QHash<QString, MesCalculado> calculados;
    ado::RecordsetPtr rs;
    // anio * 100 + mes makes a sortable month key (March 2023 is 202303), so the range takes every
    // month from desde to cierre inclusive, ignoring the day.
    QString sql =
        QString("SELECT * FROM MA_INDAJUSTE WHERE anio * 100 + mes BETWEEN %1 AND %2 ORDER BY anio, mes")
            .arg(desde.year() * 100 + desde.month())
            .arg(cierre.year() * 100 + cierre.month());
    // Opened as an updatable, dynamic recordset because every row's Indice fields are written back
    // through it.
    db.AbrirRecordset(sql, rs, db.gCnn, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    while (!rs->Eof()) {
        auto& f = rs->fields();
        MesCalculado m;
        for (int k = 0; k < 4; ++k) {
            m.importes[k] = Numero(f.Item(QString("Importe%1").arg(k + 1)).Value());
            // With a reference of 150 and an amount of 120 the coefficient is 1.25; an amount of
            // zero or less gives 0, which is shown as empty text.
            const double coef = m.importes[k] > 0 ? referencia[k] / m.importes[k] : 0;
            // A quotient no double holds is an overflow, never a coefficient of 0.
            if (!std::isfinite(coef)) vb::Raise(6);
            m.coeficientes[k] = coef != 0 ? vb::Format(coef, " ##0.##0") : QString();
            // The stored coefficient is the one shown.
            f.Item(QString("Indice%1").arg(k + 1)).setValue(util.ValorDoble(m.coeficientes[k]));
        }
        calculados.insert(TextoMes(f.Item("Anio").Value().toInt(), f.Item("Mes").Value().toInt()), m);
        rs->Update();
        rs->MoveNext();
    }
    db.CierraRecordset(rs);
    return calculados;
}

void RecalculaCierresDe(int anio) {
    // Each year is recalculated from its opening to its closing month; only the stored
    // coefficients remain, since the returned months are dropped.
    for (const Ejercicio& e : EjerciciosQueCierranEn(anio)) RecalculaTramo(e.apertura, e.cierre);
}

}  // namespace indices
