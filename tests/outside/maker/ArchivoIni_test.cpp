/*
 * Tests maker::ArchivoIni, which reads and writes keys of INI files looked up by name under
 * vb::App().Path. Reading follows the Windows profile calls: names are compared without case,
 * blanks are trimmed, quotes, comments, repeated sections and every kind of line end are handled,
 * and text may be UTF-8 or a single-byte code page. Writing keeps every byte it does not change,
 * appends new keys and sections, and refuses names or values that would read back as something
 * else. The fixture points Path at a fresh temporary directory for each test and restores it
 * afterwards.
 */
#include "outside/maker/ArchivoIni.h"

#include "outside/runtime/Programa.h"
#include "support/ImprimeQt.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using maker::ArchivoIni;

namespace {

class ArchivoIniTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The old Path is saved so TearDown can put it back for later tests.
        anterior_ = vb::App().Path;
        vb::App().Path = dir_.path();
    }
    void TearDown() override { vb::App().Path = anterior_; }
    void escribirArchivo(const QString& nombre, const QByteArray& datos) {
        QFile f(dir_.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }

    QByteArray leerArchivo(const QString& nombre) {
        QFile f(dir_.filePath(nombre));
        // An unreadable file returns a marker text, so byte comparisons fail visibly instead of
        // matching an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se lee)");
    }

    QTemporaryDir dir_;
    QString anterior_;
    ArchivoIni ini;
};

TEST_F(ArchivoIniTest, MissingFileOrKeyGivesTheDefault) {
    QString valor = "basura";
    // The overload with an output parameter returns false when the key is missing and still sets
    // the output to the default.
    EXPECT_FALSE(ini.Leer("QT742p.INI", "EQUIPO|USUARIO", "FlatToolbars", "1", valor));
    EXPECT_EQ(valor, "1");
    EXPECT_FALSE(QFile::exists(dir_.filePath("QT742p.INI")));  // reading creates nothing

    // A key of the same name in another section does not count.
    escribirArchivo("QT742p.INI", "[Otra]\r\nFlatToolbars=0\r\n");
    EXPECT_EQ(ini.Leer("QT742p.INI", "EQUIPO|USUARIO", "FlatToolbars", "1"), "1");
    EXPECT_EQ(ini.Leer("QT742p.INI", "Otra", "NoEsta", ""), "");
}

TEST_F(ArchivoIniTest, ReadsWindowsFilesCaseBlind) {
    // The file name on disk differs in case from the name the tests ask for.
    escribirArchivo(
        "qt742p.ini",
        "; comentario\r\n[Pc1|Juan]\r\nFlatToolbars = 0 \r\nSkin=iTunes\r\n[Empresa Demo]\r\nMostrar "
        "Treeview=True\r\nNombre=Compa\xf1\xed"
        "a\r\n");
    QString valor;
    // Section and key match without case, and the blanks around "0" are trimmed.
    EXPECT_TRUE(ini.Leer("QT742p.INI", "PC1|JUAN", "flattoolbars", "1", valor));
    EXPECT_EQ(valor, "0");
    EXPECT_EQ(ini.Leer("QT742p.INI", "pc1|juan", "SKIN"), "iTunes");
    EXPECT_EQ(ini.Leer("QT742p.INI", "EMPRESA DEMO", "Mostrar Treeview", "False"), "True");
    EXPECT_EQ(ini.Leer("QT742p.INI", "Empresa Demo", "Nombre"), QString::fromUtf8("Compañía"));
    // RutaDe gives the path of the file as it exists on disk, with its own case.
    EXPECT_EQ(ArchivoIni::RutaDe("QT742p.INI"), dir_.filePath("qt742p.ini"));
}

// A file edited by hand reads as the Windows profile calls read it, shape by shape: each row is a
// file, the section and key asked for, and the value read ("<def>" when it is not there).
TEST_F(ArchivoIniTest, AHandEditedFileReadsAsTheProfileCallsReadIt) {
    struct Forma {
        const char* que;
        QByteArray archivo;
        const char* seccion;
        const char* clave;
        QString esperado;
    };
    const QList<Forma> formas{
        {"blanks around names and values", "[ S ]\r\n  Clave  =  v 1  \r\n", " s ", " CLAVE ", "v 1"},
        {"a value in quotes keeps its blanks", "[S]\r\nk=\" v \"\r\n", "S", "k", " v "},
        {"one quote alone is the value", "[S]\r\nk=\"\r\n", "S", "k", "\""},
        {"two quotes are an empty value", "[S]\r\nk=\"\"\r\n", "S", "k", ""},
        {"quotes around blanks keep them", "[S]\r\nk = \"  \" \r\n", "S", "k", "  "},
        {"a value with its own equals sign", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        {"a NUL ends the line's text", QByteArrayLiteral("[S]\r\nk=1\0x\r\n"), "S", "k", "1"},
        {"a line written in UTF-8",
         "[S]\r\nk=Compa\xc3\xb1\xc3\xad"
         "a\r\n",
         "S", "k", QString::fromUtf8("Compañía")},
        {"a line in the code page",
         "[S]\r\nk=Compa\xf1\xed"
         "a\r\n",
         "S", "k", QString::fromUtf8("Compañía")},
        {"a comment is no key", "[S]\r\n;k=1\r\n", "S", ";k", "<def>"},
        {"a bracket inside a key's line opens nothing", "[S]\r\nx]=1\r\nk=2\r\n", "S", "k", "2"},
        {"the first of two equal keys", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
        {"a section given twice", "[S]\r\na=1\r\n[T]\r\nk=0\r\n[s]\r\nk=2\r\n", "S", "k", "2"},
        {"a key of another section", "[S]\r\na=1\r\n[T]\r\nk=0\r\n", "S", "k", "<def>"},
        {"line ends of every kind", "[S]\ra=1\nb=2\r\nk=3", "S", "k", "3"},
        {"the last line without its end", "[S]\r\nk=fin", "S", "k", "fin"},
        {"a line without an equals sign", "[S]\r\nk\r\n", "S", "k", "<def>"},
        {"a key before any section", "k=1\r\n[S]\r\n", "S", "k", "<def>"},
        {"an unclosed section header", "[S\r\nk=1\r\n", "S", "k", "<def>"},
        {"an empty value", "[S]\r\nk=\r\n", "S", "k", ""},
        {"text after the header's bracket", "[S] ; nota\r\nk=1\r\n", "S", "k", "1"},
        {"a blank key name", "[S]\r\n =1\r\n", "S", " ", "<def>"},
    };
    // Each row rewrites forma.ini, so no case reads another case's file.
    for (const Forma& f : formas) {
        SCOPED_TRACE(f.que);
        escribirArchivo("forma.ini", f.archivo);
        EXPECT_EQ(ini.Leer("forma.ini", f.seccion, f.clave, "<def>"), f.esperado);
    }
}

TEST_F(ArchivoIniTest, ReadsTheWindowsOnlyCharactersOfASingleByteFile) {
    escribirArchivo("qt742p.ini",
                    "[Empresa]\r\nMoneda=\x80 \x93"
                    "Caf\xe9\x94\r\n");
    EXPECT_EQ(ini.Leer("QT742p.INI", "Empresa", "Moneda"), QString::fromUtf8("€ “Café”"));
}

TEST_F(ArchivoIniTest, WritesKeysAndKeepsTheRest) {
    EXPECT_TRUE(ini.Escribir("QT742p.INI", "Empresa Demo", "Mostrar Treeview", "True"));
    EXPECT_TRUE(ini.Escribir("QT742p.INI", "EQUIPO|USUARIO", "FlatToolbars", "0"));
    // A section and key differing only in case rewrite the existing line; the count below checks
    // that no second line was added.
    EXPECT_TRUE(ini.Escribir("QT742p.INI", "empresa demo", "MOSTRAR TREEVIEW", "False"));
    EXPECT_TRUE(ini.Escribir("QT742p.INI", "Empresa Demo", "Nombre", QString::fromUtf8("Compañía 'B'")));
    EXPECT_EQ(ini.Leer("QT742p.INI", "Empresa Demo", "Mostrar Treeview", "?"), "False");
    EXPECT_EQ(ini.Leer("QT742p.INI", "EQUIPO|USUARIO", "FlatToolbars", "1"), "0");
    EXPECT_EQ(ini.Leer("QT742p.INI", "Empresa Demo", "Nombre"), QString::fromUtf8("Compañía 'B'"));

    QFile f(dir_.filePath("QT742p.INI"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_EQ(texto.count("Mostrar Treeview", Qt::CaseInsensitive), 1) << texto.toStdString();
}

TEST_F(ArchivoIniTest, AUsersSectionWrittenOnWindowsIsReadAndWrittenInItsCodePage) {
    // "peña" as the suite's Windows programs write it: one byte for the "ñ".
    escribirArchivo("QT742p.INI",
                    "[PC1|pe\xf1"
                    "a]\r\nSkin=iTunes\r\n");
    const QString seccion = QString::fromUtf8("PC1|PEÑA");
    EXPECT_EQ(ini.Leer("QT742p.INI", seccion, "Skin"), "iTunes");

    EXPECT_TRUE(ini.Escribir("QT742p.INI", seccion, "Skin", QString::fromUtf8("Año €")));
    EXPECT_TRUE(ini.Escribir("QT742p.INI", QString::fromUtf8("Compañía"), "Mostrar Treeview", "True"));
    // The existing section keeps its bytes with the new value in the single-byte code page; the
    // new section is appended after a blank line, with CRLF line ends throughout.
    EXPECT_EQ(leerArchivo("QT742p.INI"), QByteArray("[PC1|pe\xf1"
                                                    "a]\r\nSkin=A\xf1o \x80\r\n\r\n[Compa\xf1\xed"
                                                    "a]\r\n"
                                                    "Mostrar Treeview=True\r\n"));
    EXPECT_EQ(ini.Leer("QT742p.INI", seccion, "Skin"), QString::fromUtf8("Año €"));

    // What the code page cannot hold is refused, not written as something else.
    EXPECT_FALSE(ini.Escribir("QT742p.INI", seccion, "Skin", QString::fromUtf8("日本")));
    EXPECT_FALSE(ini.Escribir("QT742p.INI", seccion, "Skin", "uno\r\nOtra=dos"));
    EXPECT_EQ(ini.Leer("QT742p.INI", seccion, "Skin"), QString::fromUtf8("Año €"));
}

TEST_F(ArchivoIniTest, WritingAKeyKeepsEveryOtherByteOfADamagedFile) {
    const QByteArray danado =
        QByteArrayLiteral("[Extra]\r\nk=1\0x\r\n[Otra]\r\nclave=valor\r\nsuelta\nfin sin salto");
    escribirArchivo("QT742p.INI", danado);
    EXPECT_EQ(ini.Leer("QT742p.INI", "Otra", "clave"), "valor");
    EXPECT_TRUE(ini.Escribir("QT742p.INI", "DISTRIBUIDORA DEL SUR S.A.", "Mostrar Treeview", "True"));
    // Reading skips over the NUL, the bare LF and the unterminated last line, and the new section
    // is appended after CRLF and a blank line, keeping each earlier byte.
    EXPECT_EQ(leerArchivo("QT742p.INI"),
              danado + "\r\n\r\n[DISTRIBUIDORA DEL SUR S.A.]\r\nMostrar Treeview=True\r\n");
    // The last line of "Otra" has no line end, so CRLF is added before the new key; blanks at the
    // value's edges make it be written in quotes, so they read back.
    EXPECT_TRUE(ini.Escribir("QT742p.INI", "Otra", "nueva", " con blancos "));
    // An existing key, matched without case, is rewritten in place.
    EXPECT_TRUE(ini.Escribir("QT742p.INI", "OTRA", "CLAVE", "otro"));
    EXPECT_EQ(leerArchivo("QT742p.INI"),
              QByteArrayLiteral("[Extra]\r\nk=1\0x\r\n[Otra]\r\nclave=otro\r\nsuelta\nfin sin salto\r\n"
                                "nueva=\" con blancos \"\r\n\r\n[DISTRIBUIDORA DEL SUR S.A.]\r\n"
                                "Mostrar Treeview=True\r\n"));
    EXPECT_EQ(ini.Leer("QT742p.INI", "Otra", "Nueva"), " con blancos ");

    // A binary file keeps all its bytes and gains the key at its end.
    QByteArray binario;
    for (int i = 0; i < 10240; ++i) binario += char((i * 7919) % 256);
    escribirArchivo("otro.ini", binario);
    EXPECT_TRUE(ini.Escribir("otro.ini", "S", "K", "V"));
    const QByteArray escrito = leerArchivo("otro.ini");
    EXPECT_TRUE(escrito.startsWith(binario));
    EXPECT_TRUE(escrito.endsWith("[S]\r\nK=V\r\n"));
    EXPECT_EQ(ini.Leer("otro.ini", "s", "k"), "V");
}

// A section given twice: a key of the second is found and rewritten there; a new key goes to the
// end of the first.
TEST_F(ArchivoIniTest, ASectionGivenTwiceTakesANewKeyInTheFirst) {
    escribirArchivo("doble.ini", "[S]\r\na=1\r\n\r\n[T]\r\nx=0\r\n[s]\r\nb=2\r\n");
    // A new key goes after the last line of the first "[S]", before its blank line.
    EXPECT_TRUE(ini.Escribir("doble.ini", "S", "c", "3"));
    // "B" exists only in the second "[s]", so it is rewritten there.
    EXPECT_TRUE(ini.Escribir("doble.ini", "S", "B", "4"));
    EXPECT_EQ(leerArchivo("doble.ini"), "[S]\r\na=1\r\nc=3\r\n\r\n[T]\r\nx=0\r\n[s]\r\nb=4\r\n");
}

// A key added to a section whose last line has no line end gets its own line; a name or value that
// would read back as something else is refused and the file left as it was.
TEST_F(ArchivoIniTest, WhatWouldReadBackAsSomethingElseIsNeverWritten) {
    escribirArchivo("fin.ini", "[S]\r\nk=1");
    EXPECT_TRUE(ini.Escribir("fin.ini", "S", "n", "2"));
    // The unterminated "k=1" gets CRLF before the new key.
    EXPECT_EQ(leerArchivo("fin.ini"), "[S]\r\nk=1\r\nn=2\r\n");
    // Each of these would read back differently: a "]" in a section name, an "=", ";" or "[" in a
    // key, a line end in a value, or a blank section or key name.
    for (const auto& [seccion, clave, valor] : {std::tuple{"A]B", "k", "v"},
                                                {"S", "k=2", "v"},
                                                {"S", ";k", "v"},
                                                {"S", "[k", "v"},
                                                {"S", "k", "a\rb"},
                                                {"S", "k", "a\nb"},
                                                {" ", "k", "v"},
                                                {"S", " ", "v"}}) {
        EXPECT_FALSE(ini.Escribir("fin.ini", seccion, clave, valor)) << seccion << " " << clave;
        EXPECT_EQ(leerArchivo("fin.ini"), "[S]\r\nk=1\r\nn=2\r\n") << seccion << " " << clave;
    }
}

TEST_F(ArchivoIniTest, AFileThatCannotBeWrittenIsReported) {
    // A missing directory cannot be written.
    EXPECT_FALSE(ini.Escribir(dir_.filePath("no/existe/x.ini"), "S", "K", "V"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("carpeta.ini"));
    // A directory named like an INI file is neither written nor read: Leer gives the default.
    EXPECT_FALSE(ini.Escribir("carpeta.ini", "S", "K", "V"));
    EXPECT_EQ(ini.Leer("carpeta.ini", "S", "K", "def"), "def");
}

}  // namespace
