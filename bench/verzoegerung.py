#!/usr/bin/env python3
"""A TCP proxy on loopback that holds every piece of data for a fixed time in each direction, as
a line with that much latency would, without limiting how much is under way at once.

    verzoegerung.py LISTEN_PORT TARGET_PORT DELAY_MS

Prints "bereit" once it listens.
"""
import asyncio
import sys


async def weiter(leser, schreiber, verzoegerung):
    schlange = asyncio.Queue()
    schleife = asyncio.get_running_loop()

    async def ausliefern():
        while True:
            faellig, daten = await schlange.get()
            warten = faellig - schleife.time()
            if warten > 0:
                await asyncio.sleep(warten)
            if daten is None:
                break
            schreiber.write(daten)
            await schreiber.drain()
        schreiber.close()

    auslieferung = asyncio.create_task(ausliefern())
    try:
        while True:
            daten = await leser.read(65536)
            await schlange.put((schleife.time() + verzoegerung, daten or None))
            if not daten:
                break
    except ConnectionError:
        await schlange.put((schleife.time(), None))
    try:
        await auslieferung
    except ConnectionError:
        pass


async def main():
    hier, ziel, ms = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
    verzoegerung = ms / 1000

    async def verbindung(leser, schreiber):
        try:
            ziel_leser, ziel_schreiber = await asyncio.open_connection("127.0.0.1", ziel)
        except OSError:
            schreiber.close()
            return
        await asyncio.gather(weiter(leser, ziel_schreiber, verzoegerung),
                             weiter(ziel_leser, schreiber, verzoegerung))

    server = await asyncio.start_server(verbindung, "127.0.0.1", hier)
    print("bereit", flush=True)
    async with server:
        await server.serve_forever()


asyncio.run(main())
