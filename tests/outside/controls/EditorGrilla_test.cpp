/*
 * Drives an EditorGrilla through a real FlexGrid and CajaTexto with keyboard events, checking how
 * typed text is validated, committed into the cell, and where the current cell goes afterwards.
 * Each test builds a shown, active window so that focus and key events reach the widgets as they
 * do in the program. The grid's KeyPress opens the editor, LeaveCell closes it, and the text box's
 * KeyDown hands keys back to the editor. The validation callback records each text it is given,
 * with "!" appended when it is asked to show its message, so tests can check both how often
 * validation ran and in which mode.
 */
#include "outside/controls/EditorGrilla.h"

#include "outside/controls/CajaTexto.h"
#include "outside/controls/FlexGrid.h"
#include "outside/controls/Teclas.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <array>

namespace {

// A shown grid of 2 columns and 4 rows with its editor wired as a window wires it; Valida
// refuses the text "MAL" and counts its calls.
struct Ventana {
    QWidget w;
    // Members are declared in this order so that ed is built after g, caja and col exist and is
    // destroyed before w deletes its child widgets.
    vb::FlexGrid* g = new vb::FlexGrid(&w);
    vb::CajaTexto* caja = new vb::CajaTexto(&w);
    // Column 0 opens no editor, and column 1 takes at most 5 characters, as the first test's
    // "1234567" committed as "12345" shows.
    std::array<TipoColumnaGrilla, 2> col{
        {{"N", "", "N", 0, false, false}, {"Valor", "", "VALOR", 5, true, false}}};
    vb::EditorGrilla ed{g, caja};
    QStringList validados;

    Ventana() {
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(g);
        w.resize(400, 300);
        ed.setColumnas(col);
        // g->Text() is the current cell's text when the editor validates, so the typed value is
        // already in the cell at that moment; "MAL" is the one value the tests treat as refused.
        ed.setValida([this](bool mostrar) {
            validados << g->Text() + (mostrar ? "!" : "");
            return g->Text() != "MAL";
        });
        // Gives the grid its 4 rows, 0 to 3: the second test's Enter on row 3 is on the last row
        // and makes Rows() 5.
        ed.Inicializa(4);
        // Typing on the grid opens the editor with that character; leaving the cell closes it;
        // keys pressed in the text box go to TeclaEditor, which handles Enter, Escape and the
        // arrows.
        QObject::connect(g, &vb::FlexGrid::KeyPress, [this](int& k) { ed.Abre(k); });
        QObject::connect(g, &vb::FlexGrid::LeaveCell, [this] { ed.Cierra(); });
        QObject::connect(caja, &vb::CajaTexto::KeyDown, [this](int& k, int) { ed.TeclaEditor(k); });
        w.show();
        // Without an active window the focus calls below do nothing and no key event reaches the
        // grid.
        QApplication::setActiveWindow(&w);
        g->setFocus();
        // Row 1, column 1 is the first editable data cell; row 0 holds the titles.
        g->setRow(1);
        g->setCol(1);
    }
    // Qt::Key_Enter is the numeric keypad's Enter.
    void escribe(const QString& texto, Qt::Key fin) {
        QTest::keyClicks(g, texto.left(1));
        QTest::keyClicks(caja, texto.mid(1));
        QTest::keyClick(caja, fin, fin == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
};

}  // namespace

TEST(EditorGrilla, ARefusedValueKeepsTheEditorOpenAndEscapeThenLeavesTheCellAsItWas) {
    Ventana v;
    v.g->setTextMatrix(1, 1, "10");
    // Return validates with the message shown, which records "MAL!"; the refusal keeps the editor
    // open on row 1 with its value pending.
    v.escribe("MAL", Qt::Key_Return);
    EXPECT_TRUE(v.ed.Editando());
    EXPECT_TRUE(v.ed.Pendiente());
    EXPECT_EQ(v.g->Row(), 1);
    // The refused value stays in view, selected: a new one typed replaces it.
    EXPECT_EQ(v.caja->selectedText(), "MAL");
    QTest::keyClicks(v.caja, "MA");
    EXPECT_EQ(v.caja->text(), "MA");
    // "MA" passes, so Return commits it into (1,1) and moves down one row.
    QTest::keyClick(v.caja, Qt::Key_Return);
    EXPECT_EQ(v.g->TextMatrix(1, 1), "MA");
    EXPECT_EQ(v.g->Row(), 2);
    v.g->setRow(1);
    v.escribe("MAL", Qt::Key_Return);
    // Escape closes the refused edit without validating again, which is why validados ends with
    // one "MAL!" for this attempt and the cell keeps "MA".
    QTest::keyClick(v.caja, Qt::Key_Escape);
    EXPECT_FALSE(v.ed.Editando());
    EXPECT_FALSE(v.ed.Pendiente());
    EXPECT_EQ(v.validados, QStringList({"MAL!", "MA!", "MAL!"}));

    // The descriptor limits the editor; a non-editable column opens nothing.
    v.escribe("1234567", Qt::Key_Return);
    EXPECT_EQ(v.g->TextMatrix(1, 1), "12345");
    EXPECT_EQ(v.g->Row(), 2);
    v.g->setCol(0);
    QTest::keyClicks(v.g, "7");
    // Column 0 is not editable, so the typed "7" opens nothing.
    EXPECT_FALSE(v.ed.Editando());
}

TEST(EditorGrilla, CierraCommitsTheTrimmedTextOnceWithoutAskingAndTheLastRowFollowsTheOption) {
    Ventana v;
    QTest::keyClicks(v.g, "4");
    QTest::keyClicks(v.caja, "2 ");
    // The first Cierra trims "42 " to "42", validates without the message and commits. The second
    // finds nothing open, returns true and does not validate again, so validados holds a single
    // "42".
    EXPECT_TRUE(v.ed.Cierra());
    EXPECT_TRUE(v.ed.Cierra());
    EXPECT_EQ(v.g->TextMatrix(1, 1), "42");
    EXPECT_EQ(v.validados, QStringList({"42"}));

    // kAgregaFila makes Enter on the last row (3 of rows 0 to 3) append a row and move onto it:
    // Rows 4 → 5, Row 3 → 4.
    v.ed.opciones().ultimaFila = vb::EditorGrilla::UltimaFila::kAgregaFila;
    v.g->setRow(3);
    v.escribe("7", Qt::Key_Enter);
    EXPECT_EQ(v.g->Rows(), 5);
    EXPECT_EQ(v.g->Row(), 4);
    EXPECT_EQ(v.g->TextMatrix(3, 1), "7");

    // With kQueda, Down on the last row commits but leaves Rows, Row and Col as they were.
    v.ed.opciones().ultimaFila = vb::EditorGrilla::UltimaFila::kQueda;
    v.escribe("8", Qt::Key_Down);
    EXPECT_EQ(v.g->Rows(), 5);
    EXPECT_EQ(v.g->Row(), 4);
    EXPECT_EQ(v.g->Col(), 1);
}

TEST(EditorGrilla, EnterOnTheLastShownRowBringsTheNextRowFullyIntoView) {
    Ventana v;
    // 60 rows do not fit the 300-pixel window, so some rows lie below the viewport; processEvents
    // lets the layout size the grid before visibility is asked.
    v.g->setRows(60);
    QApplication::processEvents();
    // The first row whose bottom is below the viewport: Enter on the row above it.
    int r = 1;
    while (v.g->isRowVisible(r + 1)) ++r;
    v.g->setRow(r);
    v.escribe("5", Qt::Key_Return);
    ASSERT_EQ(v.g->Row(), r + 1);
    // Bottom of the viewport in grid-widget pixels; the +1 below allows for rounding when twips
    // are converted to pixels.
    const int fondo = v.g->viewport()->y() + v.g->viewport()->height();
    EXPECT_LE(vb::PixelesDeTwips(v.g->CellTop() + v.g->CellHeight()), fondo + 1);
    // TopRow above 1 shows that the grid scrolled to reveal row r + 1.
    EXPECT_GT(v.g->TopRow(), 1);
}

TEST(EditorGrilla, TheEditorOpensOverItsCellBesideTheGridOrInsideIt) {
    // The grid inset in its window, as a layout or a tab page places it.
    for (const bool dentro : {false, true}) {
        QWidget w;
        auto* g = new vb::FlexGrid(&w);
        // The offset keeps grid and window coordinates apart, so a box placed in the wrong
        // coordinate system fails the position check.
        g->setGeometry(37, 23, 300, 200);
        auto* caja = new vb::CajaTexto(dentro ? static_cast<QWidget*>(g) : &w);
        std::array<TipoColumnaGrilla, 2> col{
            {{"N", "", "N", 0, false, false}, {"Valor", "", "VALOR", 5, true, false}}};
        vb::EditorGrilla ed{g, caja};
        ed.setColumnas(col);
        ed.Inicializa(4);
        QObject::connect(g, &vb::FlexGrid::KeyPress, [&ed](int& k) { ed.Abre(k); });
        w.resize(400, 300);
        w.show();
        QApplication::setActiveWindow(&w);
        g->setFocus();
        g->setRow(2);
        g->setCol(1);
        QTest::keyClicks(g, "7");
        ASSERT_TRUE(caja->isVisible()) << dentro;
        // Cell corner converted from twips to pixels in the grid's own coordinates, then mapped
        // into the window for comparison with the box's window position.
        const QPoint celda(vb::PixelesDeTwips(g->CellLeft()), vb::PixelesDeTwips(g->CellTop()));
        EXPECT_EQ(caja->mapTo(&w, QPoint(0, 0)), g->mapTo(&w, celda)) << dentro;
        EXPECT_EQ(caja->width(), vb::PixelesDeTwips(g->CellWidth())) << dentro;
    }
}
