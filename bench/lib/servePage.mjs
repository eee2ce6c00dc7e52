// Serves a built page folder over loopback, with POST routes for what the page reports.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { extname, join, normalize, sep } from 'node:path';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml', '.ttf': 'font/ttf', '.json': 'application/json' };

/**
 * Answers files under `root` (`rewrite(file, body)` may change one) and hands
 * POST bodies of the `routes` (path to function of the text) their text.
 */
export function servePage(root, routes = {}, rewrite = (_file, body) => body) {
  const server = createServer((request, response) => {
    const path = new URL(request.url ?? '/', 'http://127.0.0.1').pathname;
    const route = routes[path];
    if (request.method === 'POST' && route) {
      let text = '';
      request.setEncoding('utf8');
      request.on('data', (d) => (text += d));
      request.on('end', () => {
        response.writeHead(204).end();
        route(text);
      });
      return;
    }
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root + sep)) return void response.writeHead(403).end();
    let body;
    try {
      body = rewrite(file, readFileSync(file));
    } catch {
      return void response.writeHead(404).end();
    }
    response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' }).end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}
