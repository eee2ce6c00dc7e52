// Lint for the frontend, the browser tests, the benchmarks and the scripts. An
// error fails `make test`; warnings name what is worth a look. A file past 500
// lines usually holds two ideas (data tables are the exception), so it warns.
import js from '@eslint/js';
import tseslint from 'typescript-eslint';

export default tseslint.config(
  { ignores: ['build*/**', 'dist/**', 'node_modules/**', 'test-output/**', 'tests/layering/**'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    rules: {
      'max-lines': ['warn', { max: 500 }],
      // TypeScript checks names; the .mjs scripts mix Node and page code (page.evaluate).
      'no-undef': 'off',
      // The file and library name checks match control characters on purpose.
      'no-control-regex': 'off',
      '@typescript-eslint/no-unused-vars': [
        'warn',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', destructuredArrayIgnorePattern: '^_', ignoreRestSiblings: true },
      ],
      '@typescript-eslint/no-unused-expressions': ['warn', { allowShortCircuit: true, allowTernary: true }],
      '@typescript-eslint/no-this-alias': 'warn',
      'no-useless-assignment': 'warn',
      'prefer-const': 'warn',
    },
  },
);
