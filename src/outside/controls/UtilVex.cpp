/*
 * Builds the toolbar's buttons from one static table, kBotones, which also answers every static
 * lookup: action to key, key to action, and the list of actions. Buttons are kept in botones_
 * under their action key as the table writes it, upper case. Boton, setHabilitado, Habilitado and
 * ProcesaTecla all go through that map, and setEstado first turns a dispatch identifier into an
 * action. setFilas rebuilds only the grid, placing the buttons row by row in table order.
 */
#include "outside/controls/UtilVex.h"

#include "outside/controls/Teclas.h"

#include <QGridLayout>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace {

// One row of the table; the table's order is the order on the toolbar and in Acciones.
struct DefBoton {
    const char* accion;
    const char* titulo;
    int tecla;  // VB key code
    QStyle::StandardPixmap icono;
};

// F5 is the lookup key everywhere in the suite; the others follow the usual maintenance order.
const DefBoton kBotones[] = {
    {"NUEVO", "Nuevo", vb::vbKeyF2, QStyle::SP_FileIcon},
    {"BORRAR", "Borrar", vb::vbKeyF3, QStyle::SP_TrashIcon},
    {"GRABAR", "Grabar", vb::vbKeyF4, QStyle::SP_DialogSaveButton},
    {"PLANILLA", "Planilla", vb::vbKeyF6, QStyle::SP_FileDialogDetailedView},
    {"CONSULTAR", "Consultar", vb::vbKeyF5, QStyle::SP_FileDialogContentsView},
    {"REPORTE", "Reporte", vb::vbKeyF7, QStyle::SP_FileDialogInfoView},
    {"CERRAR", "Cerrar", vb::vbKeyF12, QStyle::SP_DialogCloseButton},
    {"CANCELAR", "Cancelar", vb::vbKeyF8, QStyle::SP_DialogCancelButton},
};

}  // namespace

UtilVex::UtilVex(QWidget* parent) : QWidget(parent) {
    for (const DefBoton& b : kBotones) {
        const QString accion = QString::fromLatin1(b.accion);
        auto* boton = new QToolButton(this);
        boton->setObjectName(accion);
        boton->setText(QString::fromLatin1(b.titulo));
        boton->setIcon(style()->standardIcon(b.icono));
        boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        boton->setToolTip(QStringLiteral("%1 (%2)").arg(boton->text(), NombreTecla(b.tecla)));
        boton->setFocusPolicy(Qt::NoFocus);  // a click must not take the focus from the field being edited
        // plana_ starts true; setStyleBar changes every button later.
        boton->setAutoRaise(plana_);
        // accion is captured by value, so each button's lambda emits its own key.
        connect(boton, &QToolButton::clicked, this, [this, accion] { Q_EMIT Click(accion); });
        botones_.insert(accion, boton);
    }
    setFilas(1);
}

void UtilVex::setFilas(int filas) {
    filas_ = std::max(filas, 1);
    // A widget takes only one layout, so the old grid must go before the new one is set; the
    // buttons stay children of this widget.
    delete layout();  // the buttons stay
    auto* capa = new QGridLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);
    capa->setSpacing(2);
    // Ceiling division: 8 buttons in 3 rows gives (8+2)/3 = 3 per row, laid out 3, 3 and 2; 1 row
    // gives 8.
    const int porFila = (int(std::size(kBotones)) + filas_ - 1) / filas_;
    int i = 0;
    for (const DefBoton& b : kBotones) {
        capa->addWidget(Boton(QString::fromLatin1(b.accion)), i / porFila, i % porFila);
        ++i;
    }
    // The stretch on the column past the last button keeps the buttons packed to the left.
    capa->setColumnStretch(porFila, 1);
}

const QStringList& UtilVex::Acciones() {
    // Built once, on the first call.
    static const QStringList acciones = [] {
        QStringList l;
        for (const DefBoton& b : kBotones) l << QString::fromLatin1(b.accion);
        return l;
    }();
    return acciones;
}

int UtilVex::TeclaDe(const QString& accion) {
    for (const DefBoton& b : kBotones)
        if (accion.trimmed().compare(QLatin1String(b.accion), Qt::CaseInsensitive) == 0) return b.tecla;
    return 0;
}

QString UtilVex::AccionDe(int codigoTecla) {
    for (const DefBoton& b : kBotones)
        if (b.tecla == codigoTecla) return QString::fromLatin1(b.accion);
    return {};
}

QString UtilVex::NombreTecla(int codigoTecla) {
    // Codes from F1 up to 23 past it are named F1 to F24; vbKeyF1 + 4 gives "F5". Any other code
    // gives "".
    if (codigoTecla >= vb::vbKeyF1 && codigoTecla < vb::vbKeyF1 + 24)
        return QStringLiteral("F%1").arg(codigoTecla - vb::vbKeyF1 + 1);
    return {};
}

QToolButton* UtilVex::Boton(const QString& accion) const {
    // Upper-casing matches the table's keys; an unknown or empty action gives nullptr.
    return botones_.value(accion.trimmed().toUpper(), nullptr);
}

void UtilVex::setHabilitado(const QString& accion, bool habilitado) {
    if (QToolButton* b = Boton(accion)) b->setEnabled(habilitado);
}

QString UtilVex::AccionDeId(int idDespacho) {
    static const QMap<int, QString> acciones{{0x6803000A, "NUEVO"},     {0x6803000B, "BORRAR"},
                                             {0x6803000C, "GRABAR"},    {0x6803000D, "PLANILLA"},
                                             {0x6803000E, "CONSULTAR"}, {0x6803000F, "REPORTE"},
                                             {0x68030010, "CANCELAR"},  {0x68030011, "CERRAR"}};
    return acciones.value(idDespacho);
}

void UtilVex::setEstado(int idDespacho, bool habilitado) {
    const QString accion = AccionDeId(idDespacho);
    if (!accion.isEmpty()) setHabilitado(accion, habilitado);
}

bool UtilVex::Habilitado(const QString& accion) const {
    const QToolButton* b = Boton(accion);
    return b && b->isEnabled();
}

bool UtilVex::ProcesaTecla(int codigoTecla) {
    const QString accion = AccionDe(codigoTecla);
    // An unmapped key gives an empty action, for which Boton returns nullptr, so the method
    // returns false.
    QToolButton* b = Boton(accion);
    // isEnabled also says no when the whole toolbar or its window is disabled.
    if (!b || !b->isEnabled()) return false;
    Q_EMIT Click(accion);
    return true;
}

void UtilVex::setStyleBar(bool plana) {
    plana_ = plana;
    // as_const keeps the loop from detaching the shared map.
    for (QToolButton* b : std::as_const(botones_)) b->setAutoRaise(plana);
}
