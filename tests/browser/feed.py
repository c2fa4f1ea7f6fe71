"""Reads a site's feed as a feed reader does; prints what it found as JSON.

usage: python3 feed.py <_neu.atom>
"""
import json
import sys
import xml.dom.minidom

import feedparser

pfad = sys.argv[1]
# Well-formed XML, or this raises.
xml.dom.minidom.parse(pfad)
feed = feedparser.parse(pfad)
print(json.dumps({
    "bozo": bool(feed.bozo),
    "fehler": str(feed.get("bozo_exception", "")),
    "version": feed.version,
    "titel": feed.feed.get("title"),
    "id": feed.feed.get("id"),
    "aktualisiert": feed.feed.get("updated"),
    "eintraege": [
        {
            "id": e.get("id"),
            "titel": e.get("title"),
            "link": e.get("link"),
            "autor": e.get("author"),
            "aktualisiert": e.get("updated"),
            "rubrik": [t.get("term") for t in e.get("tags", [])],
        }
        for e in feed.entries
    ],
}, ensure_ascii=False))
