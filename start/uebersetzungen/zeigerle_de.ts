<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>LesezeichenImEditor</name>
    <message numerus="yes">
        <source>%n Link(s)</source>
        <translation>
            <numerusform>%n Link</numerusform>
            <numerusform>%n Links</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Rubrik(en)</source>
        <translation>
            <numerusform>%n Rubrik</numerusform>
            <numerusform>%n Rubriken</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Lesezeichen liegt/liegen in keinem Ordner. In welche Rubrik soll es/sollen sie? Ein neuer Name legt sie an.</source>
        <translation>
            <numerusform>%n Lesezeichen liegt in keinem Ordner. In welche Rubrik soll es? Ein neuer Name legt sie an.</numerusform>
            <numerusform>%n Lesezeichen liegen in keinem Ordner. In welche Rubrik sollen sie? Ein neuer Name legt sie an.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>lesezeichen</name>
    <message numerus="yes">
        <source>%n neue(r) Link(s)</source>
        <translation>
            <numerusform>%n neuer Link</numerusform>
            <numerusform>%n neue Links</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Rubrik(en)</source>
        <translation>
            <numerusform>%n Rubrik</numerusform>
            <numerusform>%n Rubriken</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n neue Rubrik(en)</source>
        <translation>
            <numerusform>%n neue Rubrik</numerusform>
            <numerusform>%n neue Rubriken</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Dublette(n) übersprungen</source>
        <translation>
            <numerusform>%n Dublette übersprungen</numerusform>
            <numerusform>%n Dubletten übersprungen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>pflege</name>
    <message numerus="yes">
        <source>%n Link(s)</source>
        <translation>
            <numerusform>%n Link</numerusform>
            <numerusform>%n Links</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Rubrik(en)</source>
        <translation>
            <numerusform>%n Rubrik</numerusform>
            <numerusform>%n Rubriken</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Lesezeichen liegt/liegen in keinem Ordner: --ohne-ordner RUBRIK nennt die Rubrik dafür, --in RUBRIK nimmt alle in eine Rubrik</source>
        <translation>
            <numerusform>%n Lesezeichen liegt in keinem Ordner: --ohne-ordner RUBRIK nennt die Rubrik dafür, --in RUBRIK nimmt alle in eine Rubrik</numerusform>
            <numerusform>%n Lesezeichen liegen in keinem Ordner: --ohne-ordner RUBRIK nennt die Rubrik dafür, --in RUBRIK nimmt alle in eine Rubrik</numerusform>
        </translation>
    </message>
</context>
</TS>
