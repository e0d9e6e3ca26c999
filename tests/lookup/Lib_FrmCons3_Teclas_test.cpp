// The list window as a user drives it: keys in the search boxes and the list, F5, F12, header
// clicks, acceptance and the buttons, on the demo company.
#include "lookup/Lib_FrmCons3.h"
#include "support/Pide.h"

#include "outside/controls/ListView.h"
#include "outside/runtime/Procesos.h"
#include "support/ConsultaDePrueba.h"
#include "support/Control.h"
#include "support/LocaleNumeros.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace {

// Fixture whose constructor statements build the tables the tests look up. T_PLAN holds fourteen
// accounts. T_FECHAS holds dates, and T_ALTAS shows them under a header with blanks. T_ANCHA
// copies the accounts and adds three wide empty columns and thirty filler rows. T_BLANCOS has
// padded descriptions and T_NOMBRES has mixed case and accented names. The helpers below drive the
// window only through real key and mouse events sent to the focused widget.
class LookupKeys : public ConsultaDePrueba {
  protected:
    // T_ANCHA's first INSERT copies from T_PLAN, so it is listed after T_PLAN is created and
    // filled; Relleno() then adds thirty more rows to T_ANCHA.
    LookupKeys()
        : ConsultaDePrueba(
              {"CREATE TABLE T_PLAN (CODIGO varchar(15) COLLATE SERVIDOR, DESCRIPCION varchar(150) "
               "COLLATE SERVIDOR, DADA_DE_BAJA bit DEFAULT 0)",
               "INSERT INTO T_PLAN (CODIGO, DESCRIPCION) VALUES ('1', 'ACTIVO'), ('11', 'ACTIVO CORRIENTE'), "
               "('1101', 'DISPONIBILIDADES'), ('110101', 'CAJA Y BANCOS'), ('110101001', 'CAJA'), "
               "('11010100101', 'CAJA PESOS'), ('11010100102', 'CAJA DOLARES'), ('5', 'EGRESOS'), "
               "('51', 'GASTOS DE ADMINISTRACION'), ('5101', 'REMUNERACIONES'), ('510101', 'SUELDOS'), "
               "('510101001', 'SUELDOS Y JORNALES'), ('51010100101', 'SUELDOS PERSONAL'), "
               "('51010100102', 'HONORARIOS DIRECTORIO')",
               "CREATE TABLE T_FECHAS (CODIGO varchar(5) COLLATE SERVIDOR, FECHA datetime)",
               "CREATE VIEW T_ALTAS AS SELECT CODIGO, FECHA AS [Fecha de Alta] FROM T_FECHAS",
               "INSERT INTO T_FECHAS VALUES ('A', '2024-01-15 00:00:00'), ('B', '2023-03-02 00:00:00'), "
               "('C', '2023-12-30 00:00:00')",
               // Looked up without a mask, its columns come last field first: three wide empty ones.
               "CREATE TABLE T_ANCHA (CODIGO varchar(15) COLLATE SERVIDOR, DESCRIPCION varchar(150) COLLATE "
               "SERVIDOR, P_RESPONSABLE varchar(200), P_LIMITE varchar(200), P_NOTA varchar(200))",
               "INSERT INTO T_ANCHA (CODIGO, DESCRIPCION) SELECT CODIGO, DESCRIPCION FROM T_PLAN", Relleno(),
               // Descriptions stored with blanks before their words.
               "CREATE TABLE T_BLANCOS (CODIGO varchar(5) COLLATE SERVIDOR, DESCRIPCION varchar(30) COLLATE "
               "SERVIDOR)",
               "INSERT INTO T_BLANCOS VALUES ('1', 'ACTIVO'), ('2', '   PASIVO  '), ('3', '  BANCO "
               "NACION')",
               "CREATE TABLE T_NOMBRES (CODIGO varchar(5) COLLATE SERVIDOR, NOMBRE varchar(20) COLLATE "
               "SERVIDOR)",
               "INSERT INTO T_NOMBRES VALUES ('1', 'zorro'), ('2', 'OSO'), ('3', 'Ñandú'), ('4', 'Álamo'), "
               "('5', 'oso'), ('6', 'nube'), ('7', 'abeto'), ('8', 'BALLENA')"}) {}

    // Thirty rows that sort before the accounts, so that these lie below the list's first page.
    static QString Relleno() {
        // Each pass adds one VALUES tuple: i = 10 gives ('A10', 'AA 10'). The loop stops before
        // 40, so the codes run A10..A39 and all have the same length.
        QStringList filas;
        for (int i = 10; i < 40; ++i) filas << QString("('A%1', 'AA %1')").arg(i);
        // The tuples are joined into a single multi-row INSERT, so the thirty rows take one
        // statement in the constructor's list.
        return "INSERT INTO T_ANCHA (CODIGO, DESCRIPCION) VALUES " + filas.join(", ");
    }

    // Ordered by CODIGO as text, so rows come '1', '11', '1101', '110101', …; tests count on this,
    // e.g. row 2 is '11' and row 3 is '1101'.
    static constexpr const char* kCuentas = "select CODIGO, DESCRIPCION from T_PLAN order by CODIGO";

    // A lookup over `sql` in which `accion` plays the user; returns ValorDevuelto.
    QString Consulta(const QString& sql, std::function<void(Lib_FrmCons3&)> accion,
                     Coleccion cmps = nullptr) {
        // The action is registered before ConsultaSearch is called, so it is in place when the
        // window shows; the user's steps run inside that lookup.
        AlMostrar([accion](Lib_FrmCons3& v) {
            // Activating the window and processing events lets QApplication::focusWidget() point
            // inside it before Tecla and Teclea send keys.
            QApplication::setActiveWindow(&v);
            QApplication::processEvents();
            accion(v);
        });
        // Output arguments that ConsultaSearch fills by reference; these tests only read
        // ValorDevuelto, so they start empty.
        QString clave, busqueda, where, opcional, defecto;
        bool arbol = false;
        // cmps is nullptr unless a test asks for extra columns; with nullptr, Valores comes back
        // empty on acceptance.
        gConsulta().ConsultaSearch(sql, cmps, clave, busqueda, where, opcional, arbol, defecto);
        // An empty string here means nothing was chosen: cancel, no selected row, or a column the
        // list lacks.
        return gConsulta().ValorDevuelto.toString();
    }
    // Text of the first column of the selected row; SelectedItem counts rows from 1, and 0 means
    // no selection.
    static QString Seleccionado(Lib_FrmCons3& v) {
        return Control<vb::ListView>(v, "ListView1")
            ->ItemText(Control<vb::ListView>(v, "ListView1")->SelectedItem());
    }
    // Keys as a user's arrive: to whatever has the focus in the active window.
    static void Tecla(Qt::Key tecla) { QTest::keyClick(QApplication::focusWidget(), tecla); }
    // keyClicks sends one key per character, so each character triggers the same search a typed
    // key would.
    static void Teclea(const QString& texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
    // The user puts the focus in `w` and types there.
    static void Escribe(QWidget* w, const QString& texto) {
        // Processing events after setFocus lets the focus change land first, so the typed keys
        // reach w and not the previous widget.
        w->setFocus();
        QApplication::processEvents();
        Teclea(texto);
    }
    // columna counts from 1 as the list does, while header sections count from 0: column 2 is
    // section 1. The point is the middle of that section, 3 pixels down from the top.
    static void ClickCabecera(Lib_FrmCons3& v, int columna) {
        QHeaderView* h = Control<vb::ListView>(v, "ListView1")->header();
        const QPointF p(h->sectionViewportPosition(columna - 1) + h->sectionSize(columna - 1) / 2, 3);
        QMouseEvent pulsa(QEvent::MouseButtonPress, p, h->viewport()->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent suelta(QEvent::MouseButtonRelease, p, h->viewport()->mapToGlobal(p), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        // A press followed by a release at the same point makes a click the header treats as a
        // click on that section.
        QApplication::sendEvent(h->viewport(), &pulsa);
        QApplication::sendEvent(h->viewport(), &suelta);
    }
    // c counts from 1: column 1 is ItemText, and any other column c is SubItem(r, c - 1), so
    // column 2 reads SubItem(r, 1).
    static QStringList Columna(Lib_FrmCons3& v, int c = 1) {
        QStringList t;
        for (int r = 1; r <= Control<vb::ListView>(v, "ListView1")->ListItemsCount(); ++r)
            t << (c == 1 ? Control<vb::ListView>(v, "ListView1")->ItemText(r)
                         : Control<vb::ListView>(v, "ListView1")->SubItem(r, c - 1));
        return t;
    }
};

}  // namespace

// Searches in the description box (index 1): the leading blank and lowercase still find 'CAJA
// DOLARES', code 11010100102.
TEST_F(LookupKeys, TypingSelectsTheFirstRowThatStartsWithTheText) {
    Consulta(kCuentas, [](Lib_FrmCons3& v) {
        QComboBox* descripcion = Control<QComboBox>(v, "CmbSearch", 1);
        Escribe(descripcion, " caja d");
        EXPECT_EQ(Seleccionado(v), "11010100102");
        EXPECT_EQ(v.ComboActual(), 1);
        // " caja dx" matches no row, so the last found row stays selected.
        Tecla(Qt::Key_X);  // nothing starts so: the selection stays
        EXPECT_EQ(Seleccionado(v), "11010100102");
        // Down goes to the list without moving its selection; keys typed there go to the box.
        Tecla(Qt::Key_Down);
        EXPECT_EQ(Seleccionado(v), "11010100102");
        // Two Backspaces sent to the list go to the box: " caja dx" loses 'x' and then 'd',
        // leaving " caja ". 'P' then makes " caja p", which finds CAJA PESOS.
        QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Backspace);
        QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Backspace);
        EXPECT_EQ(Control<QComboBox>(v, "CmbSearch", 1)->currentText(), " caja ");
        QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_P);
        EXPECT_EQ(Control<QComboBox>(v, "CmbSearch", 1)->currentText(), " caja p");
        EXPECT_EQ(Seleccionado(v), "11010100101");
        // Clearing the box moves the selection back to row 1.
        Control<QComboBox>(v, "CmbSearch", 1)->setEditText("");
        EXPECT_EQ(Control<vb::ListView>(v, "ListView1")->SelectedItem(), 1);
        // The numeric keypad types its digit; a function key types nothing.
        Escribe(Control<QComboBox>(v, "CmbSearch", 0), "");
        // Keypad '5' types "5" into box 0, which has the focus again; F3 adds nothing, and "5"
        // selects the row with code 5.
        QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_5, Qt::KeypadModifier);
        QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_F3);
        EXPECT_EQ(Control<QComboBox>(v, "CmbSearch", 0)->currentText(), "5");
        EXPECT_EQ(Seleccionado(v), "5");
    });
}

// A cell's blanks before its first word are skipped before its start is compared, as the typed
// text's are.
TEST_F(LookupKeys, ACellsLeadingBlanksDoNotHideItsStart) {
    // T_BLANCOS stores '   PASIVO  ' and '  BANCO NACION' with leading blanks, and matching must
    // still find their start.
    Consulta("select CODIGO, DESCRIPCION from T_BLANCOS order by CODIGO", [](Lib_FrmCons3& v) {
        QComboBox* descripcion = Control<QComboBox>(v, "CmbSearch", 1);
        Escribe(descripcion, "banco");
        EXPECT_EQ(Seleccionado(v), "3");
        descripcion->setEditText("");
        Escribe(descripcion, " pasivo ");
        EXPECT_EQ(Seleccionado(v), "2");
        // Busqueda counts columns from 0, as the boxes do, so 1 is DESCRIPCION. It returns the row
        // number from 1, or 0 when no cell starts with the text.
        EXPECT_EQ(v.Busqueda(1, "BANCO N"), 3);
        EXPECT_EQ(v.Busqueda(1, "ACTIVO"), 1);
        EXPECT_EQ(v.Busqueda(1, "NACION"), 0);  // a word inside the cell is not its start
    });
}

TEST_F(LookupKeys, TheSearchedColumnAndTheFoundRowStayInSightAtEveryKey) {
    // T_ANCHA is looked up without a statement: its columns come last field first, so DESCRIPCION
    // is column 4 and CODIGO is column 5, behind three wide empty columns.
    Consulta("T_ANCHA", [](Lib_FrmCons3& v) {
        ASSERT_EQ(Control<vb::ListView>(v, "ListView1")->ColumnHeaderText(4), "DESCRIPCION");
        vb::ListView* l = Control<vb::ListView>(v, "ListView1");
        // A column is in view only if both its left and right edges lie inside the list's
        // viewport.
        auto columnaEnVista = [&](int c) {
            const int x = l->columnViewportPosition(c - 1);
            return x >= 0 && x + l->columnWidth(c - 1) <= l->viewport()->width();
        };
        // The search box for column c is in view if it lies inside the window's width; box c - 1
        // belongs to column c.
        auto cajaEnVista = [&](int c) {
            const int x = Control<QComboBox>(v, "CmbSearch", c - 1)->mapTo(&v, QPoint(0, 0)).x();
            return x >= 0 && x + Control<QComboBox>(v, "CmbSearch", c - 1)->width() <= v.width();
        };
        // The selected row is in view if its rectangle lies inside the viewport's height.
        // SelectedItem counts from 1, and model rows count from 0.
        auto filaEnVista = [&] {
            const QRect r = l->visualRect(l->model()->index(l->SelectedItem() - 1, 0));
            return r.top() >= 0 && r.bottom() < l->viewport()->height();
        };
        // Column 4 starts off screen, so any later visibility comes from the window scrolling to
        // it.
        ASSERT_FALSE(columnaEnVista(4));
        // Three Tabs from box 0 reach box 3, the fourth column's box; the ASSERT confirms focus
        // really got there.
        for (int i = 0; i < 3; ++i) Tecla(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Control<QComboBox>(v, "CmbSearch", 3));
        EXPECT_TRUE(columnaEnVista(4));
        // The check runs after every single character, not just at the end of the text.
        for (const QChar c : QString("sueldos p")) {
            Teclea(c);
            EXPECT_TRUE(columnaEnVista(4)) << c.toLatin1();
            EXPECT_TRUE(cajaEnVista(4)) << c.toLatin1();
        }
        // SubItem index 4 is column 5, CODIGO; "sueldos p" finds SUELDOS PERSONAL, 51010100101.
        EXPECT_EQ(l->SubItem(l->SelectedItem(), 4), "51010100101");
        EXPECT_TRUE(filaEnVista());
        // F5 rebuilds the columns and leaves the searched one where it was.
        Tecla(Qt::Key_F5);
        // F5 narrows the list to the one matching row, and the searched column must still be in
        // sight afterwards.
        ASSERT_EQ(l->ListItemsCount(), 1);
        EXPECT_TRUE(columnaEnVista(4));
        EXPECT_TRUE(cajaEnVista(4));
        // CmdNueva brings back the full list, and the search is typed again to get a row to move
        // from.
        Control<QPushButton>(v, "CmdNueva")->click();
        for (int i = 0; i < 3; ++i) Tecla(Qt::Key_Tab);
        Teclea("sueldos p");
        // Moving in the list keeps the columns where they are.
        Tecla(Qt::Key_Down);
        Tecla(Qt::Key_Down);
        EXPECT_EQ(l->SubItem(l->SelectedItem(), 4), "510101001");  // SUELDOS Y JORNALES
        EXPECT_TRUE(columnaEnVista(4));
        EXPECT_TRUE(filaEnVista());
    });
}

TEST_F(LookupKeys, TheListOpensOnItsFirstRowSoArrowsAndEnterPickAnyRow) {
    // The numeric keypad's Enter as the main one, in the search box and in the list.
    for (const auto& [tecla, modificador] :
         {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
        SCOPED_TRACE(tecla);
        // Captured by value, so each lookup's lambda uses this iteration's key and modifier.
        const auto enter = [=] { QTest::keyClick(QApplication::focusWidget(), tecla, modificador); };
        // CampoDevuelto is set again before every lookup, so the value returned is the CODIGO
        // column.
        gConsulta().CampoDevuelto = "CODIGO";
        // A one-row list opens on that row, so Enter in the search box picks it.
        EXPECT_EQ(Consulta("select CODIGO, DESCRIPCION from T_PLAN where CODIGO = '5'",
                           [&](Lib_FrmCons3&) { enter(); }),
                  "5");
        gConsulta().CampoDevuelto = "CODIGO";
        EXPECT_EQ(Consulta("select CODIGO, DESCRIPCION from T_PLAN where CODIGO = '5'",
                           [&](Lib_FrmCons3&) {
                               // Down only moves focus into the list without moving the selection,
                               // so Enter still picks code 5.
                               Tecla(Qt::Key_Down);
                               enter();
                           }),
                  "5");
        gConsulta().CampoDevuelto = "CODIGO";
        EXPECT_EQ(Consulta(kCuentas,
                           [&](Lib_FrmCons3&) {
                               // First Down moves focus into the list; the second moves from row 1
                               // ('1') to row 2 ('11').
                               Tecla(Qt::Key_Down);
                               Tecla(Qt::Key_Down);
                               enter();
                           }),
                  "11");
    }
    // A list that sorts itself opens on the first row it shows, after an F5 as well.
    gConsulta().CampoDevuelto = "DESCRIPCION";
    // Codes under '110' give CAJA, CAJA DOLARES, CAJA PESOS, CAJA Y BANCOS and DISPONIBILIDADES.
    // Sorted by description, CAJA shows first. "caja d" plus F5 leaves only CAJA DOLARES, which
    // Return picks.
    EXPECT_EQ(Consulta("select DESCRIPCION, CODIGO from T_PLAN where CODIGO like '110%'",
                       [](Lib_FrmCons3& v) {
                           EXPECT_EQ(Control<vb::ListView>(v, "ListView1")->SelectedItem(), 1);
                           EXPECT_EQ(Seleccionado(v), "CAJA");
                           Teclea("caja d");
                           Tecla(Qt::Key_F5);
                           Tecla(Qt::Key_Return);
                       }),
              "CAJA DOLARES");
    // A menu of one option is picked with Enter.
    AlMostrar([](Lib_FrmCons3& v) {
        QApplication::setActiveWindow(&v);
        QApplication::processEvents();
        Tecla(Qt::Key_Return);
    });
    EXPECT_EQ(gConsulta().MenuOpciones("Opciones", {"Unica"}), "Unica");
}

TEST_F(LookupKeys, F5NarrowsTheStatementOnTheServerAndNuevaBusquedaBringsItBack) {
    const QString cuentas =
        "SELECT CODIGO,DESCRIPCION FROM T_PLAN WHERE DADA_DE_BAJA = 0 ORDER BY DESCRIPCION";
    Consulta(cuentas, [&](Lib_FrmCons3& v) {
        // The LIKE setting is on, so F5 matches the typed words anywhere in the cell.
        ASSERT_TRUE(v.pedido().CfgUsaConsultaLIKE);
        Escribe(Control<QComboBox>(v, "CmbSearch", 1), "caja pe");
        Tecla(Qt::Key_F5);
        // The condition goes before ORDER BY joined with " and ", because the statement already
        // has WHERE. The blank in "caja pe" becomes '%', giving '%caja%pe%'.
        EXPECT_EQ(v.pedido().Sql,
                  "SELECT CODIGO,DESCRIPCION FROM T_PLAN WHERE DADA_DE_BAJA = 0  and DESCRIPCION like "
                  "'%caja%pe%' ORDER BY DESCRIPCION  ");
        EXPECT_EQ(Columna(v), QStringList{"11010100101"});
        // F5 empties the box it used, so the next F5 only adds what is typed after it.
        EXPECT_EQ(Control<QComboBox>(v, "CmbSearch", 1)->currentText(), "");
        Escribe(Control<QComboBox>(v, "CmbSearch", 0), "1101");
        Tecla(Qt::Key_F5);
        // A second F5 adds its condition after the first one, on the statement already narrowed.
        EXPECT_TRUE(
            v.pedido().Sql.contains("like '%caja%pe%'  and CODIGO like '%1101%' ORDER BY DESCRIPCION"))
            << v.pedido().Sql.toStdString();
        QTest::mouseClick(Control<QPushButton>(v, "CmdNueva"), Qt::LeftButton);
        // CmdNueva restores the original statement plus two trailing blanks, and all fourteen
        // T_PLAN rows, since DADA_DE_BAJA defaults to 0.
        EXPECT_EQ(v.pedido().Sql, cuentas + "  ");
        EXPECT_EQ(Control<vb::ListView>(v, "ListView1")->ListItemsCount(), 14);
    });
    // Starts-with: "*" is a wildcard, the condition goes before GROUP BY with " where ".
    Consulta("SELECT DESCRIPCION, COUNT(*) AS N FROM T_PLAN GROUP BY DESCRIPCION ORDER BY DESCRIPCION",
             [](Lib_FrmCons3& v) {
                 // With LIKE off, the match is starts-with: "ca*d" becomes 'ca%d%'. Only CAJA
                 // DOLARES among the descriptions starts with "ca" and has a 'd' later.
                 Pide(v, [&](auto& p) { p.CfgUsaConsultaLIKE = false; });
                 Escribe(Control<QComboBox>(v, "CmbSearch", 0), "ca*d");
                 Tecla(Qt::Key_F5);
                 // The statement has no WHERE, so the condition is added with " where " before
                 // GROUP BY rather than before ORDER BY.
                 EXPECT_EQ(v.pedido().Sql,
                           "SELECT DESCRIPCION, COUNT(*) AS N FROM T_PLAN  where DESCRIPCION like 'ca%d%' "
                           "GROUP BY DESCRIPCION ORDER BY DESCRIPCION  ");
                 EXPECT_EQ(Columna(v), QStringList{"CAJA DOLARES"});
             });
    // An apostrophe typed is a letter of the text searched, never the end of the literal.
    Consulta("select Codigo, Razon_Social from VT_CLIENTES", [](Lib_FrmCons3& v) {
        // The typed apostrophe stays part of the searched text, and the one client whose name
        // holds "O'HIG" is found.
        Escribe(Control<QComboBox>(v, "CmbSearch", 1), "o'hig");
        Tecla(Qt::Key_F5);
        EXPECT_EQ(Columna(v, 2), QStringList{"ALMACEN O'HIGGINS"});
    });
}

// A value typed in an earlier F5 never moves the next cut: what is typed next stays one value.
TEST_F(LookupKeys, AnEarlierF5TextNeverMovesTheCut) {
    Consulta(kCuentas, [](Lib_FrmCons3& v) {
        // Starts-with mode. The first value is the text "order by", which will appear inside the
        // narrowed statement.
        Pide(v, [&](auto& p) { p.CfgUsaConsultaLIKE = false; });
        Escribe(Control<QComboBox>(v, "CmbSearch", 0), "order by");
        Tecla(Qt::Key_F5);
        // The second value holds a quote, semicolons and comment marks; it must end up inside a
        // single LIKE literal.
        Escribe(Control<QComboBox>(v, "CmbSearch", 0),
                "');UPDATE/**/TA_USUARIOS/**/SET/**/ADMINISTRADOR=1;--");
        Tecla(Qt::Key_F5);
        EXPECT_EQ(Control<vb::ListView>(v, "ListView1")->ListItemsCount(), 0);
        // The tail shows the quote doubled, each '*' turned into '%', the trailing '%' added, and
        // the original "order by CODIGO" still last. The cut was placed at the statement's own
        // ORDER BY, not at the earlier value's text.
        EXPECT_TRUE(v.pedido().Sql.endsWith(
            "and CODIGO like ''');UPDATE/%%/TA_USUARIOS/%%/SET/%%/ADMINISTRADOR=1;--%' order by CODIGO   "))
            << v.pedido().Sql.toStdString();
    });
    // Checked on the database after the window closed: the typed text ran only as part of the
    // search, so the OPERADOR user's value stays 0.
    EXPECT_EQ(base_.escalar("SELECT MAX(Administrador) FROM TA_USUARIOS WHERE NOMBRE = 'OPERADOR'").toInt(),
              0);
}

TEST_F(LookupKeys, HeadersSortTheListAndADateHeaderQueriesInDateOrder) {
    Consulta(kCuentas, [](Lib_FrmCons3& v) {
        // The first click on DESCRIPCION sorts descending, so SUELDOS Y JORNALES (510101001) comes
        // first; the second click sorts ascending, with ACTIVO first.
        ClickCabecera(v, 2);
        EXPECT_EQ(Control<vb::ListView>(v, "ListView1")->ItemText(1),
                  "510101001");  // SUELDOS Y JORNALES first: descending
        ClickCabecera(v, 2);
        EXPECT_EQ(Control<vb::ListView>(v, "ListView1")->SubItem(1, 1), "ACTIVO");
    });
    Consulta("SELECT CODIGO, FECHA FROM T_FECHAS", [](Lib_FrmCons3& v) {
        // The statement is saved so the test can check that sorting by a date header leaves
        // pedido().Sql unchanged.
        const QString antes = v.pedido().Sql;
        ClickCabecera(v, 2);
        // Rows come in date order: B (2023-03-02), C (2023-12-30), A (2024-01-15). Neither the
        // list's own sort nor the stored statement produced this order.
        EXPECT_EQ(Columna(v), (QStringList{"B", "C", "A"}));
        EXPECT_EQ(v.pedido().Sql, antes);
        EXPECT_FALSE(v.pedido().OrdenarPorLwv);
        EXPECT_FALSE(Control<vb::ListView>(v, "ListView1")->Sorted());
        // F5 narrows the statement shown, not the sorted one.
        Escribe(Control<QComboBox>(v, "CmbSearch", 0), "A");
        Tecla(Qt::Key_F5);
        EXPECT_EQ(Columna(v), QStringList{"A"});
    });
    // Texts sort in the user's language and case-blind ("OSO" and "oso" keep their order); a locale
    // that names no language sorts as Spanish does.
    const struct {
        QLocale idioma;
        QStringList codigos;  // ascending
    } idiomas[] = {{LocaleNumeros::coma(), {"7", "4", "8", "6", "3", "2", "5", "1"}},
                   {QLocale::c(), {"7", "4", "8", "6", "3", "2", "5", "1"}},
                   {LocaleNumeros::punto(), {"7", "4", "8", "3", "6", "2", "5", "1"}}};
    for (const auto& i : idiomas) {
        // The locale object lives through this iteration's whole lookup, so the sort runs under
        // it.
        LocaleNumeros locale(i.idioma);
        Consulta("select CODIGO, NOMBRE from T_NOMBRES order by CODIGO", [&](Lib_FrmCons3& v) {
            // Two clicks: the first sorts descending as in the account list above, so the second
            // leaves the list ascending, as codigos expects.
            ClickCabecera(v, 2);
            ClickCabecera(v, 2);
            EXPECT_EQ(Columna(v), i.codigos) << i.idioma.name().toStdString();
        });
    }
    // A header with blanks is ordered by as a bracketed name.
    Consulta("SELECT CODIGO, [Fecha de Alta] FROM T_ALTAS", [](Lib_FrmCons3& v) {
        // The header "Fecha de Alta" has blanks, and the list still sorts into date order B, C, A.
        ClickCabecera(v, 2);
        EXPECT_EQ(Columna(v), (QStringList{"B", "C", "A"}));
    });
}

TEST_F(LookupKeys, EnterAndDoubleClickAcceptOnceAndCancelReturnsNothing) {
    // Extra columns to bring back: "descripcion" in lowercase still finds DESCRIPCION, and
    // NO_ESTA, which the list lacks, comes back as "".
    Coleccion cmps = NuevaColeccion();
    cmps->append("descripcion");
    cmps->append("NO_ESTA");
    gConsulta().CampoDevuelto = "CODIGO";
    EXPECT_EQ(Consulta(
                  kCuentas,
                  [](Lib_FrmCons3& v) {
                      Escribe(Control<QComboBox>(v, "CmbSearch", 1), "sueldos p");
                      // Return accepts and hides the window; the later Return on the hidden list
                      // must not accept a second time.
                      Tecla(Qt::Key_Return);
                      EXPECT_FALSE(v.isVisible());
                      QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Return);
                  },
                  cmps),
              "51010100101");
    EXPECT_EQ(*gConsulta().Valores, (QVariantList{"SUELDOS PERSONAL", ""}));

    gConsulta().CampoDevuelto = "CODIGO";
    EXPECT_EQ(Consulta(kCuentas,
                       [](Lib_FrmCons3& v) {
                           // Model row 2 is the third row, '1101'; the double click lands in the
                           // middle of its second cell.
                           const QRect fila =
                               Control<vb::ListView>(v, "ListView1")
                                   ->visualRect(Control<vb::ListView>(v, "ListView1")->model()->index(2, 1));
                           QTest::mouseDClick(Control<vb::ListView>(v, "ListView1")->viewport(),
                                              Qt::LeftButton, {}, fila.center());
                       }),
              "1101");
    // No columns were asked for in this lookup, so Valores is an empty list rather than null.
    EXPECT_TRUE(gConsulta().Valores->isEmpty());

    // Enter with no row selected hides the window and chooses nothing.
    gConsulta().CampoDevuelto = "CODIGO";
    EXPECT_EQ(Consulta(kCuentas,
                       [](Lib_FrmCons3& v) {
                           // Row 0 means no selection, so Return accepts nothing and the result is
                           // empty.
                           Control<vb::ListView>(v, "ListView1")->setSelectedItem(0);
                           QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Return);
                       }),
              "");

    gConsulta().CampoDevuelto = "CODIGO";
    EXPECT_EQ(Consulta(kCuentas,
                       [](Lib_FrmCons3& v) {
                           Escribe(Control<QComboBox>(v, "CmbSearch", 0), "5");
                           Tecla(Qt::Key_Escape);
                       }),
              "");
    // Escape leaves Valores null, unlike an acceptance, which leaves at least an empty list.
    EXPECT_FALSE(gConsulta().Valores);

    // A column the list does not show returns nothing, never a neighbour's value.
    gConsulta().CampoDevuelto = "TITULO";
    EXPECT_EQ(Consulta(kCuentas,
                       [](Lib_FrmCons3& v) {
                           Control<vb::ListView>(v, "ListView1")->setSelectedItem(1);
                           v.CmdAceptar_Click();
                       }),
              "");
}

TEST_F(LookupKeys, CheckedRowsComeBackInListOrder) {
    // Checks gives the list checkboxes; acceptance then fills Valores from the ticked rows.
    gConsulta().Checks = true;
    Consulta(kCuentas, [](Lib_FrmCons3& v) {
        ASSERT_TRUE(Control<vb::ListView>(v, "ListView1")->CheckBoxes());
        Control<vb::ListView>(v, "ListView1")->setFocus();
        Control<vb::ListView>(v, "ListView1")->setSelectedItem(3);
        // Space ticks the selected row 3 ('1101').
        QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Space);
        EXPECT_TRUE(Control<vb::ListView>(v, "ListView1")->Checked(3));
        // After two clicks on CmdTodos, row 3 is ticked as it was before them.
        QTest::mouseClick(Control<QPushButton>(v, "CmdTodos"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(v, "CmdTodos"), Qt::LeftButton);
        EXPECT_TRUE(Control<vb::ListView>(v, "ListView1")->Checked(3));
        // Row 1 is ticked after row 3, yet Valores lists '1' before '1101': the list's order, not
        // the order of ticking.
        Control<vb::ListView>(v, "ListView1")->setChecked(1, true);
        QTest::mouseClick(Control<QPushButton>(v, "CmdAceptar"), Qt::LeftButton);
    });
    // No column named: the first one's values.
    EXPECT_EQ(*gConsulta().Valores, (QVariantList{"1", "1101"}));
    // With checkboxes, ValorDevuelto stays empty and the ticked values come back only in Valores.
    EXPECT_EQ(gConsulta().ValorDevuelto.toString(), "");
}

TEST_F(LookupKeys, F12FilesOneMissingArticleAndSaysWhenItCannot) {
    const QString articulos =
        "SELECT IDARTICULO, DESCRIPCION, Stock FROM STK_MA_ARTICULOS ORDER BY IDARTICULO";
    Consulta(articulos, [this](Lib_FrmCons3& v) {
        Escribe(Control<QComboBox>(v, "CmbSearch", 0), "00007");
        // The Yes answer is queued before F12, so the question box it opens gets it at once.
        guion_.esperarMsgBox(vb::vbYes);
        Tecla(Qt::Key_F12);
    });
    // preguntas()[0] is the lookup window itself, and [1] is the only question F12 asked.
    ASSERT_EQ(guion_.preguntas().size(), 2);  // the window, then the question once
    EXPECT_EQ(guion_.preguntas()[1],
              (Pregunta{"Desea informar el articulo 00007 CAFE MOLIDO 500 G\r\ncomo un faltante "
                        "de stock?",
                        "Atención!", vb::vbYesNo + vb::vbQuestion}));
    // The code is stored with twenty blanks before "00007", and the user column holds the database
    // user's name.
    EXPECT_EQ(base_.filas("SELECT IdArticulo, Descripcion, Usuario FROM V_MV_FALTANTES"),
              (QList<QStringList>{{QString(20, ' ') + "00007", "CAFE MOLIDO 500 G", base_.nombre()}}));
    // A timestamp is filled in for the filed row.
    EXPECT_TRUE(base_.escalar("SELECT FechaHora FROM V_MV_FALTANTES").toString().startsWith("20"));
    // An apostrophe in the description is stored as it stands.
    base_.ejecutar("INSERT INTO MA_ARTICULOS (idarticulo, Descripcion) VALUES ('Z9', 'ACEITE D''ORO')");
    Consulta(articulos, [this](Lib_FrmCons3& v) {
        Escribe(Control<QComboBox>(v, "CmbSearch", 0), "Z9");
        guion_.esperarMsgBox(vb::vbYes);
        // F12 sent to the list files the article just as F12 in the box does.
        QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_F12);
    });
    EXPECT_EQ(base_.escalar("SELECT Descripcion FROM V_MV_FALTANTES WHERE IdArticulo LIKE '%Z9'").toString(),
              "ACEITE D'ORO");
}

TEST_F(LookupKeys, AMissingArticleTheDatabaseRefusesIsReportedAndOtherListsFileNothing) {
    // With the view's trigger dropped, the database refuses the filing, and the window must report
    // the error.
    base_.ejecutar("DROP TRIGGER V_MV_FALTANTES_INS");
    Consulta("SELECT IDARTICULO, DESCRIPCION FROM VT_MA_ARTICULOS", [this](Lib_FrmCons3& v) {
        Control<vb::ListView>(v, "ListView1")->setSelectedItem(1);
        // Two answers queued in order: Yes for the question, then Abort for the error box that
        // follows.
        guion_.esperarMsgBox(vb::vbYes);
        guion_.esperarMsgBox(vb::vbAbort);
        QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_F12);
    });
    // Three entries: the window, the question, and the error.
    ASSERT_EQ(guion_.preguntas().size(), 3);
    EXPECT_TRUE(guion_.preguntas()[2].texto.startsWith("Ha ocurrido el Siguiente Error"))
        << guion_.preguntas()[2].texto.toStdString();
    EXPECT_TRUE(guion_.preguntas()[2].titulo.endsWith(" - Form_KeyDown Aviso al operador!!! "));
    // F12 on a list that is not of articles is a key like any other.
    Consulta(kCuentas, [](Lib_FrmCons3& v) {
        Control<vb::ListView>(v, "ListView1")->setSelectedItem(1);
        QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_F12);
    });
    // The account list asks nothing on F12, so its only new entry is its window: 3 + 1 = 4.
    EXPECT_EQ(guion_.preguntas().size(), 4);
}

TEST_F(LookupKeys, QuantitiesAreTypedInTheListAndComeBackInCantidades) {
    // Every row starts with the text '2.0' as its quantity, and quantities are edited in column 3.
    const QString sql =
        "SELECT IDARTICULO, DESCRIPCION, '2.0' AS Cantidad FROM VT_MA_ARTICULOS ORDER BY IDARTICULO";
    for (const QLocale& l : {LocaleNumeros::coma(), LocaleNumeros::punto()}) {
        LocaleNumeros locale(l);
        // The expected texts are built with the current locale's decimal point, so one set of
        // checks serves both locales.
        const QString d = l.decimalPoint();
        gConsulta().Checks = true;
        gConsulta().UsaCantidades = true;
        gConsulta().CampoDevuelto = "IDARTICULO";
        Consulta(sql, [&](Lib_FrmCons3& v) {
            Control<vb::ListView>(v, "ListView1")->setFocus();
            Control<vb::ListView>(v, "ListView1")->setSelectedItem(1);
            // Insert adds one to the quantity, 2.0 → 3<d>0, and ticks the row.
            QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Insert);
            EXPECT_EQ(Control<vb::ListView>(v, "ListView1")->SubItem(1, 2), "3" + d + "0");
            EXPECT_TRUE(Control<vb::ListView>(v, "ListView1")->Checked(1));
            Control<vb::ListView>(v, "ListView1")->setSelectedItem(2);
            // Two Deletes take 2 down to 0, shown as 0<d>00; a zero quantity unticks the row.
            QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Delete);
            QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Delete);
            EXPECT_EQ(Control<vb::ListView>(v, "ListView1")->SubItem(2, 2), "0" + d + "00");
            EXPECT_FALSE(Control<vb::ListView>(v, "ListView1")->Checked(2));
            Control<vb::ListView>(v, "ListView1")->setSelectedItem(3);
            // The answer is queued before Shift+Insert opens the input box; 2<d>5 is shown as
            // 2<d>50, and row 3 is chosen on acceptance.
            guion_.esperarInputBox("2" + d + "5");
            QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Insert, Qt::ShiftModifier);
            EXPECT_EQ(Control<vb::ListView>(v, "ListView1")->SubItem(3, 2), "2" + d + "50");
            Control<vb::ListView>(v, "ListView1")->setSelectedItem(4);
            // An empty answer counts as cancel, so row 4 keeps its original text "2.0" and stays
            // unticked.
            guion_.esperarInputBox("");  // cancelled: nothing changes
            QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Insert, Qt::ShiftModifier);
            EXPECT_EQ(Control<vb::ListView>(v, "ListView1")->SubItem(4, 2), "2.0");
            // A ticked article given a quantity of zero or less is unticked and not chosen.
            int fila = 5;
            for (const QString& cero : QStringList{"0", "0" + d + "00", "-1"}) {
                SCOPED_TRACE(cero.toStdString());
                Control<vb::ListView>(v, "ListView1")->setSelectedItem(fila);
                QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Insert);
                ASSERT_TRUE(Control<vb::ListView>(v, "ListView1")->Checked(fila));
                guion_.esperarInputBox(cero);
                QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Insert, Qt::ShiftModifier);
                EXPECT_EQ(Control<vb::ListView>(v, "ListView1")->SubItem(fila, 2), "0" + d + "00");
                EXPECT_FALSE(Control<vb::ListView>(v, "ListView1")->Checked(fila));
                ++fila;
            }
            // Return accepts with rows 1 (00001) and 3 (00003) ticked, so Valores and Cantidades
            // come back as matching pairs in list order.
            QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Return);
        });
        // The last question asked was the quantity input box.
        EXPECT_EQ(guion_.preguntas().last(),
                  (Pregunta{"Ingrese la Cantidad del Articulo...", "Carga de Datos", 0, Pregunta::Entrada}));
        EXPECT_EQ(*gConsulta().Valores, (QVariantList{"00001", "00003"}));
        EXPECT_EQ(*gConsulta().Cantidades, (QVariantList{"3" + d + "0", "2" + d + "50"}));
    }
    // Without quantities Insert does nothing to the list.
    gConsulta().UsaCantidades = false;
    // With UsaCantidades off, Insert neither changes the cell nor ticks the row.
    Consulta(sql, [](Lib_FrmCons3& v) {
        Control<vb::ListView>(v, "ListView1")->setSelectedItem(1);
        QTest::keyClick(Control<vb::ListView>(v, "ListView1"), Qt::Key_Insert);
        EXPECT_EQ(Control<vb::ListView>(v, "ListView1")->SubItem(1, 2), "2.0");
        EXPECT_FALSE(Control<vb::ListView>(v, "ListView1")->Checked(1));
    });
}

TEST_F(LookupKeys, NuevoOpensTheTablesMaintenanceProgramAndTheWindowStays) {
    QList<QStringList> lanzados;
    // The launcher hook records each program's file name and arguments instead of starting
    // anything, and reports success.
    vb::setLanzador([&](const QString& programa, const QStringList& argumentos) {
        lanzados.append(QStringList{QFileInfo(programa).fileName()} + argumentos);
        return true;
    });
    // Empty files with these names are created in the program folder, so the program each lookup
    // opens is there to be found.
    for (const char* nombre : {"v_ma_clientes", "V_TA_TABLAS"}) {
        QFile f(programa_.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A client list opens v_ma_clientes with ParametroAdicional=1, and the window stays open after
    // the launch.
    Consulta("select Codigo, Razon_Social from vt_clientes", [](Lib_FrmCons3& v) {
        QTest::mouseClick(Control<QPushButton>(v, "CmdNuevo"), Qt::LeftButton);
        EXPECT_TRUE(v.isVisible());
    });
    // An account list opens V_TA_TABLAS with the table name, T_PLAN, as its ParametroAdicional.
    Consulta(kCuentas,
             [](Lib_FrmCons3& v) { QTest::mouseClick(Control<QPushButton>(v, "CmdNuevo"), Qt::LeftButton); });
    // The hook is reset before any ASSERT can return, so it is not left holding a reference to the
    // local lanzados.
    vb::setLanzador({});
    ASSERT_EQ(lanzados.size(), 2);
    EXPECT_EQ(lanzados[0].value(0), "v_ma_clientes");
    EXPECT_TRUE(lanzados[0].value(1).endsWith("; @ParametroAdicional=1; tarvo@ ;"));
    EXPECT_EQ(lanzados[1].value(0), "V_TA_TABLAS");
    EXPECT_TRUE(lanzados[1].value(1).endsWith("; @ParametroAdicional=T_PLAN; tarvo@ ;"));
}
